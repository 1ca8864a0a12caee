#pragma once
// A row of heart icons for a character's hit points: one copy of `healthIconTemplate`
// per point, stepped right by k_HeartIconAnchorWidth of the parent's width, each with an
// animator whose "Active" parameter says whether that point is left. The icons are made
// a frame after the component first becomes active; later changes only switch "Active".
// Without an icon template it warns and makes nothing.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "engine/scene/Routine.h"

namespace hb {

class Animator;
class CharacterDamageable;
class SceneObject;

class HealthUI final : public Component {
    HB_REFLECT(HealthUI)

public:
    Ref<CharacterDamageable> representedDamageable;
    Ref<SceneObject> healthIconTemplate;

    static constexpr float k_HeartIconAnchorWidth = 0.041f;

    void ChangeHitPointUI(CharacterDamageable& damageable);
    [[nodiscard]] const std::vector<Ref<Animator>>& Icons() const noexcept { return m_HealthIconAnimators; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Routine BuildIcons();

    std::vector<Ref<Animator>> m_HealthIconAnimators;
    int m_HashActivePara = 0;
    int m_HashInactiveState = 0;
    bool m_Built = false;
};

}  // namespace hb

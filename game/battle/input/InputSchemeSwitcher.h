#pragma once
// Keeps exactly one input scheme of its object enabled: the default at first, then
// whichever disabled scheme reports input of its kind. While paused none takes over, and
// the battle's switcher turns input off while the HUD is paused.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/ui/PauseHud.h"

namespace hb {

class InputScheme;

class InputSchemeSwitcher : public Component {
public:
    [[nodiscard]] InputScheme* currentScheme() const noexcept { return m_CurrentScheme.Get(); }

protected:
    void OnStart() override;
    void OnFrame() override;
    [[nodiscard]] virtual bool isPaused() const { return false; }

    std::vector<Ref<InputScheme>> m_InputSchemes;
    Ref<InputScheme> m_DefaultScheme;
    Ref<InputScheme> m_CurrentScheme;
};

class TowerDefenseInputSchemeSwitcher : public InputSchemeSwitcher {
protected:
    void OnStart() override;
    void OnDestroy() override;
    [[nodiscard]] bool isPaused() const override;

private:
    void OnStateChanged(HudState previous, HudState current);
    bool m_Subscribed = false;
};

}  // namespace hb

#pragma once
// A brief glow on a thing that is hit: every hit that takes health lights the listed
// renderers with `tintColour`, fading back to their own look over `duration` seconds. The
// tint is undone whenever the thing is switched off (pooled, removed), so a copy that
// comes back from its pool looks as its template does.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/battle/health/HealthChangeInfo.h"

namespace hb {

class DamageableBehaviour;
class Material;
class MeshRenderer;

class HitTint : public Component {
public:
    Ref<DamageableBehaviour> damageableBehaviour;  // the one on this object when unset
    std::vector<Ref<MeshRenderer>> renderers;      // the body that lights up, not its health bar
    Color tintColour{1, 0.35f, 0.25f, 1};          // added to the body's own emission at the hit
    float duration = 0.18f;                        // seconds

    [[nodiscard]] bool isTinted() const noexcept { return m_Remaining > 0; }

protected:
    // Each renderer's own copy of its material is made with the object (for a pooled
    // enemy, when its pool grows), so a hit in a warm battle allocates nothing.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    struct Tinted {
        Ref<Material> material;
        Color ownEmission;
    };
    void OnHit(HitInfo info);
    void Apply(float strength);

    std::vector<Tinted> m_Tinted;
    Ref<DamageableBehaviour> m_Listening;
    float m_Remaining = 0;
};

}  // namespace hb

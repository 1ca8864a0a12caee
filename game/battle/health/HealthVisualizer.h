#pragma once
// A health bar over a damageable thing: two bars scaled along x (health and the missing
// part), hidden at full health unless `showWhenFull`, turned to face the main camera.
#include "engine/base/Ref.h"
#include "engine/base/Transform.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

class HealthVisualizer : public Component {

public:
    Ref<DamageableBehaviour> damageableBehaviour;
    Ref<Transform> healthBar;
    Ref<Transform> backgroundBar;
    bool showWhenFull = false;

    // Listens to `damageable` from now on (and no longer to the one before).
    void AssignDamageable(DamageableBehaviour* damageable);
    // `normalisedHealth` in 0..1.
    void UpdateHealth(float normalisedHealth);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnHealthChanged(HealthChangeInfo info);
    void Unassign();

    Ref<DamageableBehaviour> m_Assigned;
    Ref<Transform> m_CameraToFace;
};

}  // namespace hb

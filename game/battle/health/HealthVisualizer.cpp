/*
 * Keeps two bars in step with a damageable's health by listening to it instead of asking every
 * frame. AssignDamageable moves the subscription, and each healthChanged then runs through
 * OnHealthChanged to UpdateHealth, which sets scale and visibility. Assigning alone does not
 * redraw: the bars keep their look until the next change or a direct UpdateHealth call. Only the
 * turn to the camera is done per frame.
 */
#include "game/battle/health/HealthVisualizer.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/Camera.h"

namespace hb {

HB_REGISTER(HealthVisualizer) {
    type.Base<Component>();
    type.Field("damageableBehaviour", &HealthVisualizer::damageableBehaviour);
    type.Field("healthBar", &HealthVisualizer::healthBar);
    type.Field("backgroundBar", &HealthVisualizer::backgroundBar);
    type.Field("showWhenFull", &HealthVisualizer::showWhenFull);
}

void HealthVisualizer::OnCreate() { AssignDamageable(damageableBehaviour.Get()); }

void HealthVisualizer::OnStart() {
    // The camera is looked up only here; if there is no main camera yet, the bar keeps its own
    // orientation.
    if (Camera* camera = Camera::Main()) m_CameraToFace = &camera->GetTransform();
}

void HealthVisualizer::OnDestroy() { Unassign(); }

void HealthVisualizer::Unassign() {
    // A damageable destroyed with (or before) this bar has taken its events with it.
    if (DamageableBehaviour* old = m_Assigned.Get())
        old->configuration.healthChanged.Unsubscribe(this, &HealthVisualizer::OnHealthChanged);
    m_Assigned = nullptr;
}

void HealthVisualizer::AssignDamageable(DamageableBehaviour* damageable) {
    // Dropping the old subscription first also means that assigning the same damageable twice
    // leaves just one.
    Unassign();
    m_Assigned = damageable;
    if (damageable) damageable->configuration.healthChanged.Subscribe(this, &HealthVisualizer::OnHealthChanged);
}

void HealthVisualizer::OnHealthChanged(HealthChangeInfo info) {
    // Reads the record's present health, not the value in the info, so the bar is right even if an
    // earlier listener changed it again.
    if (info.damageable) UpdateHealth(info.damageable->normalisedHealth());
}

void HealthVisualizer::UpdateHealth(float normalisedHealth) {
    const bool shown = normalisedHealth < 1 || showWhenFull;
    if (Transform* bar = healthBar.Get()) {
        // At 0.25 this bar is scaled to 0.25 and the background to 0.75, so the two scales add up
        // to 1.
        bar->SetLocalScale(Vector3{normalisedHealth, 1, 1});
        bar->Owner().SetActive(shown);
    }
    if (Transform* background = backgroundBar.Get()) {
        background->SetLocalScale(Vector3{1 - normalisedHealth, 1, 1});
        background->Owner().SetActive(shown);
    }
}

void HealthVisualizer::OnFrame() {
    // Uses the camera's direction and not its position, so all bars face the same way, parallel to
    // the view.
    if (const Transform* camera = m_CameraToFace.Get()) GetTransform().SetForward(-camera->Forward());
}

}  // namespace hb

/*
 * Shows hit points as a row of hearts, one per point of the maximum. OnStart launches a routine
 * that copies the template a frame later, and from then on ChangeHitPointUI updates the hearts on
 * each change. m_Built divides the two phases. The position in m_HealthIconAnimators is the
 * heart's number, which both phases use to decide whether it is lit.
 */
#include "game/world/HealthUI.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UiRect.h"
#include "game/world/CharacterDamageable.h"

namespace hb {

HB_REGISTER(HealthUI) {
    type.Base<Component>();
    type.Field("representedDamageable", &HealthUI::representedDamageable);
    type.Field("healthIconTemplate", &HealthUI::healthIconTemplate);
}

void HealthUI::OnEnable() {
    if (CharacterDamageable* d = representedDamageable.Get()) d->hitPointsChanged.Subscribe(this, &HealthUI::ChangeHitPointUI);
}

void HealthUI::OnDisable() {
    if (CharacterDamageable* d = representedDamageable.Get()) d->hitPointsChanged.Unsubscribe(this, &HealthUI::ChangeHitPointUI);
}

void HealthUI::OnStart() {
    m_HashActivePara = Animator::StringToHash("Active");
    m_HashInactiveState = Animator::StringToHash("Inactive");
    if (!representedDamageable) return;
    if (!healthIconTemplate) {
        Log::Warning("HealthUI on '{}' has no heart icon template; no hearts are shown", Owner().name);
        return;
    }
    StartRoutine(BuildIcons());
}

Routine HealthUI::BuildIcons() {
    // The hit points are read after the wait, so the hearts match the values of this frame and
    // changes made before it are not lost.
    co_await NextFrame{};
    CharacterDamageable* damageable = representedDamageable.Get();
    SceneObject* source = healthIconTemplate.Get();
    // Both references are read again because either object may have gone during the wait.
    if (!damageable || !source) co_return;
    for (int i = 0; i < damageable->maxHitPoints; ++i) {
        SceneObject& icon = CopyOf(*source, &Owner());
        if (auto* rect = icon.GetComponent<UiRect>()) {
            rect->anchoredPosition = Vector2{0};
            rect->sizeOffset = Vector2{0};
            // Both anchors move by the same amount, so each heart keeps its width: heart 0 stays
            // at the template's place and heart 2 sits two widths along.
            rect->anchorMin.x += static_cast<float>(i) * k_HeartIconAnchorWidth;
            rect->anchorMax.x += static_cast<float>(i) * k_HeartIconAnchorWidth;
        }
        Animator* animator = icon.GetComponent<Animator>();
        // Added even when the icon has no animator, so that the index still equals the heart's
        // number.
        m_HealthIconAnimators.emplace_back(animator);
        // With 3 of 5 points, hearts 0 to 2 stay as copied, while 3 and 4 are put into the
        // inactive state, with the parameter set to agree with it.
        if (animator && damageable->currentHitPoints < i + 1) {
            animator->Play(m_HashInactiveState);
            animator->SetBool(m_HashActivePara, false);
        }
    }
    m_Built = true;
}

void HealthUI::ChangeHitPointUI(CharacterDamageable& damageable) {
    // Changes before this are covered by the build, which reads the current points itself.
    if (!m_Built) return;
    // All hearts are set on each change, so a loss of several points and a full refill both come
    // out right. At 2 points hearts 0 and 1 are active. The number of hearts is fixed by the
    // maximum at build time.
    for (size_t i = 0; i < m_HealthIconAnimators.size(); ++i)
        if (Animator* animator = m_HealthIconAnimators[i].Get())
            animator->SetBool(m_HashActivePara, damageable.currentHitPoints >= static_cast<int>(i) + 1);
}

}  // namespace hb

/*
 * Picks which input scheme of the object is enabled and hands over when another one reports input.
 * The base class collects the schemes, starts the default and polls the disabled ones each frame;
 * the battle version adds pausing through the HUD's state event. m_CurrentScheme survives a pause,
 * so the same scheme can be switched on again.
 */
#include "game/battle/input/InputSchemeSwitcher.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/input/InputScheme.h"
#include "game/battle/hud/GameUI.h"

namespace hb {

HB_REGISTER(InputSchemeSwitcher) { type.Base<Component>(); }
HB_REGISTER(TowerDefenseInputSchemeSwitcher) { type.Base<InputSchemeSwitcher>(); }

// Schemes are collected at the first frame: the scheme components read their own fields
// and find their controller when created, whatever their order on the object.
void InputSchemeSwitcher::OnStart() {
    for (InputScheme* scheme : Owner().GetComponents<InputScheme>()) m_InputSchemes.emplace_back(scheme);
    // All are switched off first, so only the default is on afterwards, whatever state they were
    // created in.
    for (const auto& scheme : m_InputSchemes) scheme->Deactivate(nullptr);
    for (const auto& scheme : m_InputSchemes) {
        if (scheme->isDefault()) {
            // The first scheme that calls itself default wins.
            m_DefaultScheme = scheme.Get();
            break;
        }
    }
    if (!m_DefaultScheme) {
        Log::Error("[InputSchemeSwitcher] Default scheme not set.");
        return;
    }
    m_DefaultScheme->Activate(nullptr);
    m_CurrentScheme = m_DefaultScheme.Get();
}

void InputSchemeSwitcher::OnFrame() {
    if (isPaused()) return;
    // Schemes are asked in list order and at most one switch happens per frame, so the earlier of
    // two ready schemes takes over.
    for (const auto& ref : m_InputSchemes) {
        InputScheme* scheme = ref.Get();
        if (!scheme || scheme->IsEnabled() || !scheme->shouldActivate()) continue;
        InputScheme* previous = m_CurrentScheme.Get();
        // The old scheme is switched off before the new one goes on, and each is told about the
        // other.
        if (previous) previous->Deactivate(scheme);
        scheme->Activate(previous);
        m_CurrentScheme = scheme;
        scheme->ReadSwitchingFrame();
        return;
    }
}

void TowerDefenseInputSchemeSwitcher::OnStart() {
    // The base start chooses the current scheme, which OnStateChanged needs, so it runs before
    // subscribing.
    InputSchemeSwitcher::OnStart();
    if (GameUI* ui = GameUI::instance()) {
        ui->stateChanged().Subscribe(this, &TowerDefenseInputSchemeSwitcher::OnStateChanged);
        m_Subscribed = true;
    }
}

void TowerDefenseInputSchemeSwitcher::OnDestroy() {
    if (GameUI* ui = GameUI::instance(); ui && m_Subscribed && ui->IsAlive()) {
        ui->stateChanged().Unsubscribe(this, &TowerDefenseInputSchemeSwitcher::OnStateChanged);
    }
}

bool TowerDefenseInputSchemeSwitcher::isPaused() const {
    const GameUI* ui = GameUI::instance();
    return ui && ui->state() == HudState::Paused;
}

void TowerDefenseInputSchemeSwitcher::OnStateChanged(HudState, HudState current) {
    InputScheme* scheme = m_CurrentScheme.Get();
    if (!scheme) return;
    // Any state other than Paused activates the scheme, so Activate can also reach one that is
    // already on.
    if (current == HudState::Paused) scheme->Deactivate(nullptr);
    else scheme->Activate(nullptr);
}

}  // namespace hb

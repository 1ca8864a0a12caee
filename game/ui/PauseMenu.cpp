/*
 * Keeps the overlay's canvas, its buttons and m_State in step under one of two drivers. With a
 * registered HUD, Pause and Unpause only set the HUD's state, and its stateChanged event opens or
 * closes the menu. Without one, Toggle and the back key open or close it directly and pair that
 * with HoldTime. A first press goes through PressFirst, which arms or cancels a choice, and a
 * confirming press goes through EndRun.
 */
#include "game/ui/PauseMenu.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Time.h"
#include "game/audio/PausedSound.h"
#include "game/data/GameManager.h"
#include "game/ui/BackKey.h"

namespace hb {

HB_REGISTER(PauseMenu) {
    type.Base<Component>();
    RegisterEnum<PauseMenu::State>({{"Open", PauseMenu::State::Open},
                                    {"LevelSelectPressed", PauseMenu::State::LevelSelectPressed},
                                    {"RestartPressed", PauseMenu::State::RestartPressed},
                                    {"Closed", PauseMenu::State::Closed}});
    type.Field("pauseMenuCanvas", &PauseMenu::pauseMenuCanvas);
    type.Field("titleText", &PauseMenu::titleText);
    type.Field("descriptionText", &PauseMenu::descriptionText);
    type.Field("levelSelectConfirmButton", &PauseMenu::levelSelectConfirmButton);
    type.Field("restartConfirmButton", &PauseMenu::restartConfirmButton);
    type.Field("levelSelectButton", &PauseMenu::levelSelectButton);
    type.Field("restartButton", &PauseMenu::restartButton);
    type.Field("topPanel", &PauseMenu::topPanel);
    type.Field("topPanelDisabledColor", &PauseMenu::topPanelDisabledColor);
    type.Method("Pause", &PauseMenu::Pause);
    type.Method("Unpause", &PauseMenu::Unpause);
    type.Method("OpenPauseMenu", &PauseMenu::OpenPauseMenu);
    type.Method("ClosePauseMenu", &PauseMenu::ClosePauseMenu);
    type.Method("LevelSelectPressed", &PauseMenu::LevelSelectPressed);
    type.Method("RestartPressed", &PauseMenu::RestartPressed);
    type.Method("ConfirmLevelSelect", &PauseMenu::ConfirmLevelSelect);
    type.Method("ConfirmRestart", &PauseMenu::ConfirmRestart);
}

namespace {
void ShowObject(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->Owner().SetActive(shown);
}
void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.Get()) b->SetInteractable(interactable);
}
}  // namespace

void PauseMenu::OnCreate() {
    if (Canvas* canvas = pauseMenuCanvas.Get()) canvas->SetShown(false);
    m_State = State::Closed;
}

void PauseMenu::OnStart() {
    IPauseHud* hud = PauseHud::Current();
    if (!hud) return;
    // The subscription is made once, here, so the HUD has to be registered before this runs. The
    // cast crosses from the interface to the Object behind it, and OnDestroy casts back to reach
    // the same HUD.
    m_SubscribedHud = dynamic_cast<Object*>(hud);
    m_HudToken = hud->stateChanged().Subscribe([this](HudState previous, HudState current) {
        OnHudStateChanged(previous, current);
    });
}

void PauseMenu::OnDestroy() {
    // The HUD this menu listens to, whether or not it is still the registered one.
    if (auto* hud = dynamic_cast<IPauseHud*>(m_SubscribedHud.Get())) hud->stateChanged().Unsubscribe(m_HudToken);
    // Gives back time, sound and rider input when the menu is destroyed while still holding them,
    // as on a scene change with the overlay open.
    HoldTime(false);
}

bool PauseMenu::IsOpen() const {
    Canvas* canvas = pauseMenuCanvas.Get();
    return canvas && canvas->IsShown();
}

void PauseMenu::OnHudStateChanged(HudState /*previous*/, HudState current) {
    // Makes the next OnFrame skip the back key. Otherwise a back press that made the HUD enter
    // Paused could be read again in the same frame, find the HUD paused and resume at once.
    m_MenuChangedThisFrame = true;
    // Any state other than Paused closes the menu, GameOver and the building states included.
    if (current == HudState::Paused) OpenPauseMenu();
    else ClosePauseMenu();
}

void PauseMenu::HoldTime(bool paused) {
    // Keeps holds and releases paired: a repeated call with the same value does nothing, so
    // callers may release without knowing whether this menu ever took the hold.
    if (paused == m_HoldsTime) return;
    // A held game holds the rider's controls too, so nothing steered under the overlay
    // moves off the moment it closes.
    if (paused) {
        Time::Hold(this);
        PausedSound::Hold(this);
        RiderInput::Block(this);
    } else {
        Time::Release(this);
        PausedSound::Release(this);
        RiderInput::Unblock(this);
    }
    m_HoldsTime = paused;
}

void PauseMenu::OpenPauseMenu() {
    if (Canvas* canvas = pauseMenuCanvas.Get()) canvas->SetShown(true);
    // Open whether or not the catalogue knows the scene (the tunnel is in none): only the
    // title and the description wait for a level to name.
    m_State = State::Open;
    const LevelItem* level = GameManager::instanceExists() ? GameManager::instance()->GetLevelForCurrentScene() : nullptr;
    // With no level found, both labels keep the text they already had.
    if (!level) return;
    if (TextLabel* title = titleText.Get()) title->text = level->name;
    if (TextLabel* description = descriptionText.Get()) description->text = level->description;
}

// Also undoes a pending first press, so the menu does not reopen with a confirming button showing,
// a choice disabled or the panel tinted. The time hold is not touched here; without a HUD the
// caller releases it.
void PauseMenu::ClosePauseMenu() {
    if (Canvas* canvas = pauseMenuCanvas.Get()) canvas->SetShown(false);
    ShowObject(levelSelectConfirmButton, false);
    ShowObject(restartConfirmButton, false);
    SetInteractable(levelSelectButton, true);
    SetInteractable(restartButton, true);
    if (Image* panel = topPanel.Get()) panel->color = Color::White();
    m_State = State::Closed;
}

// Switches between Open and one pending choice. From Open, PressFirst(true) disables
// restartButton, tints topPanel, shows levelSelectConfirmButton and sets LevelSelectPressed. A
// second PressFirst(true) finds pending false, reverses all three and returns to Open. Disabling
// the opposite button keeps both choices from being pending together.
void PauseMenu::PressFirst(bool levelSelect) {
    const bool pending = m_State == State::Open;
    SetInteractable(levelSelect ? restartButton : levelSelectButton, !pending);
    if (Image* panel = topPanel.Get()) panel->color = pending ? topPanelDisabledColor : Color::White();
    ShowObject(levelSelect ? levelSelectConfirmButton : restartConfirmButton, pending);
    m_State = pending ? (levelSelect ? State::LevelSelectPressed : State::RestartPressed) : State::Open;
}

void PauseMenu::LevelSelectPressed() { PressFirst(true); }

void PauseMenu::RestartPressed() { PressFirst(false); }

void PauseMenu::EndRun() {
    // A level with no registered session skips this step, but the hold below is still released, so
    // the next scene does not start with time stopped.
    if (IRunSession* session = RunSession::Current()) session->GameOver();
    HoldTime(false);
}

void PauseMenu::ConfirmLevelSelect() { EndRun(); }

void PauseMenu::ConfirmRestart() { EndRun(); }

// The two pending states match neither branch, so a pause control does nothing while a
// confirmation waits. The back key in OnFrame calls ClosePauseMenu itself for that reason.
void PauseMenu::Toggle() {
    if (m_State == State::Closed) {
        OpenPauseMenu();
        HoldTime(true);
    } else if (m_State == State::Open) {
        ClosePauseMenu();
        HoldTime(false);
    }
}

void PauseMenu::Pause() {
    if (IPauseHud* hud = PauseHud::Current()) hud->SetState(HudState::Paused);
    else Toggle();
}

void PauseMenu::Unpause() {
    // Only a paused game resumes: a run that is over stays over whatever calls this.
    if (IPauseHud* hud = PauseHud::Current()) {
        if (hud->state() == HudState::Paused) hud->SetState(HudState::Normal);
    } else {
        Toggle();
    }
}

void PauseMenu::OnFrame() {
    if (m_MenuChangedThisFrame) {
        m_MenuChangedThisFrame = false;
        return;
    }
    if (!BackKeyPressed(this)) return;
    if (IPauseHud* hud = PauseHud::Current()) {
        // With a HUD the back key only resumes from here. The return applies in every HUD state,
        // so the code below cannot open the menu while the HUD is unpaused.
        if (hud->state() == HudState::Paused) Unpause();
        return;
    }
    // Without a HUD the back key opens the menu and, from any of its states, closes it.
    if (m_State == State::Closed) {
        Toggle();
    } else {
        ClosePauseMenu();
        HoldTime(false);
    }
}

}  // namespace hb

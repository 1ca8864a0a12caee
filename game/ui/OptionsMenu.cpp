/*
 * Carries settings between the page's controls and the places that keep them: the game manager,
 * the preference store and the sound manager. Show fills the controls silently, so opening the
 * page does not run the handlers wired to them. After that a moved control calls its handler,
 * which applies or stores the value. Volumes go through ReadSliders both while a slider moves and
 * when Hide saves them. The static ApplyStored functions need no page.
 */
#include "game/ui/OptionsMenu.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/services/Preferences.h"
#include "game/data/GameManager.h"
#include "game/data/GlobalDefines.h"
#include "game/ui/SoundManager.h"

namespace hb {

// Content reaches these fields and methods by the quoted names, so a changed spelling here would
// break scenes that use the present one.
HB_REGISTER(OptionsMenu) {
    type.Base<SimpleMainMenuPage>();
    type.Field("masterSlider", &OptionsMenu::masterSlider);
    type.Field("sfxSlider", &OptionsMenu::sfxSlider);
    type.Field("musicSlider", &OptionsMenu::musicSlider);
    type.Field("touchSensitivitySlider", &OptionsMenu::touchSensitivitySlider);
    type.Field("quailtyDropDown", &OptionsMenu::quailtyDropDown);
    type.Field("musicToggle", &OptionsMenu::musicToggle);
    type.Field("soundToggle", &OptionsMenu::soundToggle);
    type.Field("postProcessingToggle", &OptionsMenu::postProcessingToggle);
    type.Field("effects3DToggle", &OptionsMenu::effects3DToggle);
    type.Field("ghostToggle", &OptionsMenu::ghostToggle);
    type.Method("UpdateVolumes", &OptionsMenu::UpdateVolumes);
    type.Method("LookSensitivity", &OptionsMenu::LookSensitivity);
    type.Method("PostProcessingToggle", &OptionsMenu::PostProcessingToggle);
    type.Method("QuailtySettings", &OptionsMenu::QuailtySettings);
    type.Method("MusicToggle", &OptionsMenu::MusicToggle);
    type.Method("SoundToggle", &OptionsMenu::SoundToggle);
    type.Method("Effects3DToggle", &OptionsMenu::Effects3DToggle);
    type.Method("GhostToggle", &OptionsMenu::GhostToggle);
}

namespace {
// Null when no game manager exists, so each caller tests the result before using it.
GameManager* Manager() { return GameManager::instanceExists() ? GameManager::instance() : nullptr; }

void Put(const Ref<Slider>& slider, float value) {
    if (Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}
}  // namespace

int OptionsMenu::StoredQuality() { return Preferences::GetInt(GlobalDefines::KEY_QUAILITY, k_DefaultQuality); }

void OptionsMenu::ApplyStoredQuality() { QualitySettings::SetLevel(StoredQuality(), true); }

namespace {
// Shared by start-up and by Show, so the audio and the toggle agree on the default, on, when
// nothing is stored.
bool Stored3DSound() { return Preferences::GetInt(GlobalDefines::KEY_EFFECTS3D, 1) != 0; }
}  // namespace

void OptionsMenu::ApplyStoredSound() {
    SoundManager::ApplyStoredSwitches();
    AudioSystem::Of(Engine::Current()).SetPositional(Stored3DSound());
}

void OptionsMenu::Show() {
    // Without a game manager the volume, quality and sensitivity controls keep what they already
    // show; the toggles below are filled either way.
    if (GameManager* manager = Manager()) {
        float master = 1, sfx = 1, music = 1;
        manager->GetVolumes(master, sfx, music);
        Put(masterSlider, master);
        Put(sfxSlider, sfx);
        Put(musicSlider, music);
        const int quality = StoredQuality();
        if (Dropdown* dropdown = quailtyDropDown.Get()) dropdown->SetValueWithoutNotify(quality);
        // The silent fill above does not reach QuailtySettings, so the level is applied here to
        // keep the engine in step with the drop-down.
        QualitySettings::SetLevel(quality, true);
        Put(touchSensitivitySlider, Preferences::GetFloat(GlobalDefines::KEY_SENSITIVITY, k_DefaultSensitivity));
    }
    // The sound manager answers whether music is off while the toggle shows whether it is on,
    // hence the negation; the sound toggle works likewise.
    if (Toggle* toggle = musicToggle.Get()) toggle->SetIsOnWithoutNotify(!SoundManager::IsMusicOff());
    if (Toggle* toggle = soundToggle.Get()) toggle->SetIsOnWithoutNotify(!SoundManager::IsSoundOff());
    if (Toggle* toggle = postProcessingToggle.Get())
        toggle->SetIsOnWithoutNotify(Preferences::GetInt(GlobalDefines::KEY_POSTPROCESSING, 1) != 0);
    if (Toggle* toggle = effects3DToggle.Get()) toggle->SetIsOnWithoutNotify(Stored3DSound());
    if (Toggle* toggle = ghostToggle.Get()) toggle->SetIsOnWithoutNotify(IsGhostOn());
    SimpleMainMenuPage::Show();
}

void OptionsMenu::ReadSliders(float& master, float& sfx, float& music) const {
    if (GameManager* manager = Manager()) manager->GetVolumes(master, sfx, music);
    if (Slider* s = masterSlider.Get()) master = s->Value();
    if (Slider* s = sfxSlider.Get()) sfx = s->Value();
    if (Slider* s = musicSlider.Get()) music = s->Value();
}

void OptionsMenu::Hide() {
    float master = 1, sfx = 1, music = 1;
    ReadSliders(master, sfx, music);
    if (GameManager* manager = Manager()) manager->SetVolumes(master, sfx, music, true);
    SimpleMainMenuPage::Hide();
}

void OptionsMenu::UpdateVolumes() {
    float master = 1, sfx = 1, music = 1;
    ReadSliders(master, sfx, music);
    // The last argument is false here and true in Hide: a drag calls this many times, and the file
    // is to be written once.
    if (GameManager* manager = Manager()) manager->SetVolumes(master, sfx, music, false);
}

void OptionsMenu::LookSensitivity(float value) { Preferences::SetFloat(GlobalDefines::KEY_SENSITIVITY, value); }

void OptionsMenu::PostProcessingToggle(bool value) {
    Preferences::SetInt(GlobalDefines::KEY_POSTPROCESSING, value ? 1 : 0);
}

// The value serves unchanged as both the engine's level and the stored number, which StoredQuality
// reads back at the next start.
void OptionsMenu::QuailtySettings(int32_t value) {
    QualitySettings::SetLevel(value, true);
    Preferences::SetInt(GlobalDefines::KEY_QUAILITY, value);
}

void OptionsMenu::MusicToggle(bool on) {
    // With no sound manager the switch changes nothing.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetMusicOn(on);
}

void OptionsMenu::SoundToggle(bool on) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetSoundOn(on);
}

void OptionsMenu::GhostToggle(bool on) { Preferences::SetInt(GlobalDefines::KEY_GHOST, on ? 1 : 0); }

bool OptionsMenu::IsGhostOn() { return Preferences::GetInt(GlobalDefines::KEY_GHOST, 1) != 0; }

// Writes the key Stored3DSound reads, so the next start repeats the choice. It needs a current
// engine, but no open page.
void OptionsMenu::SetSound3D(bool on) {
    Preferences::SetInt(GlobalDefines::KEY_EFFECTS3D, on ? 1 : 0);
    AudioSystem::Of(Engine::Current()).SetPositional(on);
}

}  // namespace hb

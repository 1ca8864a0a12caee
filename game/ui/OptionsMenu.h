#pragma once
// The options page: the three volumes of the save file, the graphics quality, the touch
// look sensitivity, the post-processing and 3D-sound switches of the preference store, and
// the music and sound switches of the sound manager. The 3D-sound switch ("Effects3D")
// chooses between sound placed in the world and flat sound for every source; the ghost
// switch ("Ghost") whether a level shows the ghost of its best ride.
//
// Moving a volume slider changes the sound at once; the save file is written once, when
// the page closes. A volume slider missing from the page keeps the stored volume. With no
// quality stored, the drop-down and the engine both use level 1, Medium: shadows from one
// map and light anti-aliasing, which a modest machine draws at full frame rate.
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SimpleMainMenuPage.h"

namespace hb {

class OptionsMenu : public SimpleMainMenuPage {
public:
    static constexpr int k_DefaultQuality = 1;
    static constexpr float k_DefaultSensitivity = 5;

    Ref<Slider> masterSlider;
    Ref<Slider> sfxSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> touchSensitivitySlider;
    Ref<Dropdown> quailtyDropDown;
    Ref<Toggle> musicToggle;           // may be unset
    Ref<Toggle> soundToggle;           // may be unset
    Ref<Toggle> postProcessingToggle;  // may be unset
    Ref<Toggle> effects3DToggle;       // may be unset
    Ref<Toggle> ghostToggle;           // may be unset

    void Show() override;
    void Hide() override;
    void UpdateVolumes();
    void LookSensitivity(float value);
    void PostProcessingToggle(bool value);
    void QuailtySettings(int32_t value);
    void MusicToggle(bool on);
    void SoundToggle(bool on);
    void Effects3DToggle(bool on) { SetSound3D(on); }
    void GhostToggle(bool on);
    // Whether checkpoint levels and the race show the ghost of the best ride (the "Ghost"
    // switch; on when never set).
    [[nodiscard]] static bool IsGhostOn();
    // Stores the 3D sound switch and applies it to the current engine's audio at once.
    static void SetSound3D(bool on);

    // The stored quality (or the default), applied to the engine; the game does this when
    // it starts.
    static void ApplyStoredQuality();
    [[nodiscard]] static int StoredQuality();
    // The stored music, sound and 3D-sound switches, applied to the current engine's
    // audio; the game does this when it starts.
    static void ApplyStoredSound();

private:
    void ReadSliders(float& master, float& sfx, float& music) const;
};

}  // namespace hb

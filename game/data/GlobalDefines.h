#pragma once
// Keys of the preference store (engine/services/Preferences.h). Coins, gems and volumes
// are never kept there: they live only in the save file.
namespace hb {

class GlobalDefines {
public:
    // Named for completeness; nothing reads or writes these four.
    static constexpr const char* KEY_PLAYER_GOLD = "KEY_PLAYER_GOLD";
    static constexpr const char* KEY_PLAYER_BEST_COUNT = "KEY_PLAYER_BEST_COUNT";
    static constexpr const char* KEY_SOUND = "SoundVol";
    static constexpr const char* KEY_MUSIC = "MusicVol";
    // float: touch look sensitivity (options menu).
    static constexpr const char* KEY_SENSITIVITY = "LookSensitivity";
    // int 0/1: post-processing switch (options menu).
    static constexpr const char* KEY_POSTPROCESSING = "PostProcessing";
    // int 0/1: sound placed in the world (1, the default) or flat for every source.
    static constexpr const char* KEY_EFFECTS3D = "Effects3D";
    // int 0/1: the ghost of the best ride in checkpoint levels and the race (1, the default).
    static constexpr const char* KEY_GHOST = "Ghost";
    // int: graphics quality level (options menu). The spelling is the key's own.
    static constexpr const char* KEY_QUAILITY = "Quality";
};

}  // namespace hb

#pragma once
// The mixers' "Paused" snapshot follows the game's pause in every mode: whatever pauses
// (a level's pause, the battle HUD, the pause menu standing on its own) holds it while
// paused and releases it on resume or when it goes away; the snapshot glides in and out
// over k_GlideSeconds of unscaled time, over whatever a cutscene blends beneath it.
// Several pausers at once hold it once; it is released when the last lets go.
namespace hb {

class PausedSound {
public:
    static constexpr const char* k_Snapshot = "Paused";
    static constexpr float k_GlideSeconds = 0.25f;

    // Idempotent per pauser.
    static void Hold(const void* pauser);
    static void Release(const void* pauser);
    [[nodiscard]] static bool IsHeld();
};

}  // namespace hb

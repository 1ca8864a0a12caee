#pragma once
// One record of which horses are unlocked, read by both screens that sell them: the stable
// (preference key "Locked" + ObjectName + index) and the player select screen (the save
// file, by catalogue id). A horse counts as unlocked when either says so, and unlocking
// writes both, so one horse is never paid for twice. Stable index i is catalogue entry i.
#include <string>

namespace hb {

class HorseUnlocks {
public:
    // The stable's ObjectName in the game's content.
    static constexpr const char* k_StableObjectName = "Horse";

    [[nodiscard]] static std::string StableKey(const std::string& objectName, int index);
    [[nodiscard]] static bool IsUnlockedAt(const std::string& objectName, int index);
    static void UnlockAt(const std::string& objectName, int index);
    [[nodiscard]] static bool IsUnlocked(const std::string& playerId);
    static void Unlock(const std::string& playerId);
};

}  // namespace hb

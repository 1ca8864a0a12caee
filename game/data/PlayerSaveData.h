#pragma once
// One unlocked horse in the save file. It has the shape of a level entry; its star count
// is always 0, since unlocking is the only way to create one.
#include <cstdint>
#include <string>

namespace hb {

struct PlayerSaveData {
    std::string id;
    int32_t numberOfStars = 0;

    PlayerSaveData() = default;
    PlayerSaveData(std::string levelId, int32_t numberOfStarsEarned)
        : id(std::move(levelId)), numberOfStars(numberOfStarsEarned) {}
    bool operator==(const PlayerSaveData&) const = default;
};

}  // namespace hb

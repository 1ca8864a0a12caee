#pragma once
// One completed level in the save file: the level's catalogue id and its best star count.
#include <cstdint>
#include <string>

namespace hb {

struct LevelSaveData {
    std::string id;
    int32_t numberOfStars = 0;

    LevelSaveData() = default;
    LevelSaveData(std::string levelId, int32_t numberOfStarsEarned)
        : id(std::move(levelId)), numberOfStars(numberOfStarsEarned) {}
    bool operator==(const LevelSaveData&) const = default;
};

}  // namespace hb

#pragma once
// One level of the campaign, as authored in the level catalogue.
#include <string>

namespace hb {

struct LevelItem {
    std::string id;           // unique key; the save file refers to levels by it
    std::string name;         // display name
    std::string description;  // display text
    std::string sceneName;    // the scene that plays this level
};

}  // namespace hb

#pragma once
// The horses in display order, found by index or by id. Read-only.
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "game/data/PlayerItem.h"
#include "game/data/ReadOnlyCatalogue.h"

namespace hb {

class PlayerList final : public ReadOnlyCatalogue<PlayerItem> {
    HB_REFLECT(PlayerList)

public:
    std::vector<PlayerItem> players;

    // The first horse, from index 0, whose sceneName is `scene` (case-sensitive); null for none.
    [[nodiscard]] const PlayerItem* GetLevelByScene(const std::string& scene) const { return FindByScene(scene); }

protected:
    [[nodiscard]] const std::vector<PlayerItem>& Items() const override { return players; }
    [[nodiscard]] const CatalogueMap<PlayerItem>& Map() const override { return m_LevelDictionary; }
    [[nodiscard]] CatalogueMap<PlayerItem>& MutableMap() override { return m_LevelDictionary; }

private:
    CatalogueMap<PlayerItem> m_LevelDictionary;
};

}  // namespace hb

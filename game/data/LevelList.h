#pragma once
// The campaign's levels in play order, found by index or by id. Read-only.
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "game/data/LevelItem.h"
#include "game/data/ReadOnlyCatalogue.h"

namespace hb {

class LevelList final : public ReadOnlyCatalogue<LevelItem> {
    HB_REFLECT(LevelList)

public:
    std::vector<LevelItem> levels;  // index 0 is the first level

    // The first level, from index 0, whose scene is `scene` (case-sensitive); null for none.
    [[nodiscard]] const LevelItem* GetLevelByScene(const std::string& scene) const { return FindByScene(scene); }

protected:
    [[nodiscard]] const std::vector<LevelItem>& Items() const override { return levels; }
    [[nodiscard]] const CatalogueMap<LevelItem>& Map() const override { return m_LevelDictionary; }
    [[nodiscard]] CatalogueMap<LevelItem>& MutableMap() override { return m_LevelDictionary; }
    [[nodiscard]] const char* ReadOnlyMessage() const override { return "Level List is read only"; }

private:
    CatalogueMap<LevelItem> m_LevelDictionary;
};

}  // namespace hb

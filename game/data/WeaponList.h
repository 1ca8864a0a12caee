/*
 * Keeps the weapons in a vector and a separate lookup map, both handed to the catalogue base
 * through virtual accessors. The reflected field is the vector; the map is private and not
 * registered.
 */
#pragma once
// Weapons, found by index or by id. Read-only.
#include <vector>

#include "engine/content/Reflect.h"
#include "game/data/ReadOnlyCatalogue.h"
#include "game/data/WeaponItem.h"

namespace hb {

class WeaponList final : public ReadOnlyCatalogue<WeaponItem> {
    HB_REFLECT(WeaponList)

public:
    std::vector<WeaponItem> weapons;

protected:
    [[nodiscard]] const std::vector<WeaponItem>& Items() const override { return weapons; }
    [[nodiscard]] const CatalogueMap<WeaponItem>& Map() const override { return m_WeaponDictionary; }
    [[nodiscard]] CatalogueMap<WeaponItem>& MutableMap() override { return m_WeaponDictionary; }

private:
    CatalogueMap<WeaponItem> m_WeaponDictionary;
};

}  // namespace hb

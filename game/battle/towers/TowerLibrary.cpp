/*
 * Keeps the offered towers as an ordered list and as a lookup by name. Loading fills the map from
 * the list; after that each method works on one of the two, chosen by its argument: a position or
 * tower pointer means the list, a name or pair means the map. Copying out pairs is the exception,
 * as it takes pairs but reads the list.
 */
#include "game/battle/towers/TowerLibrary.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/towers/Tower.h"

namespace hb {

HB_REGISTER(TowerLibrary) {
    type.Base<DataAsset>();
    type.Field("configurations", &TowerLibrary::configurations);
}

// The map is cleared first, since entries left from an earlier load would otherwise collide with
// the same names. Unset entries stay in the list but get no key.
void TowerLibrary::OnAfterLoad() {
    m_ConfigurationDictionary.clear();
    for (const Ref<Tower>& entry : configurations) {
        const Tower* tower = entry.Get();
        if (!tower) continue;
        if (!m_ConfigurationDictionary.emplace(tower->towerName, entry).second)
            throw ArgumentError("the tower name '" + tower->towerName + "' is used twice", "configurations");
    }
}

// Compares pointers, not names, and returns the first match. A null argument therefore finds the
// first unset entry.
int TowerLibrary::IndexOf(const Tower* tower) const {
    for (size_t i = 0; i < configurations.size(); ++i)
        if (configurations[i].Get() == tower) return static_cast<int>(i);
    return -1;
}

void TowerLibrary::Insert(size_t index, Tower* tower) {
    // An index equal to the size is allowed and appends: with 3 entries Insert takes 0 to 3, while
    // RemoveAt takes 0 to 2.
    if (index > configurations.size()) throw IndexOutOfRangeError("Index was out of range");
    configurations.insert(configurations.begin() + static_cast<std::ptrdiff_t>(index), Ref<Tower>(tower));
}

void TowerLibrary::RemoveAt(size_t index) {
    if (index >= configurations.size()) throw IndexOutOfRangeError("Index was out of range");
    configurations.erase(configurations.begin() + static_cast<std::ptrdiff_t>(index));
}

// Takes out the first occurrence only; a tower listed twice stays listed once.
bool TowerLibrary::Remove(const Tower* tower) {
    const int at = IndexOf(tower);
    if (at < 0) return false;
    RemoveAt(static_cast<size_t>(at));
    return true;
}

void TowerLibrary::CopyTo(std::span<Ref<Tower>> towers, size_t index) const {
    // Stops at whichever ends first, list or slots. Five towers copied into 4 slots from index 2
    // fill slots 2 and 3 with the first two towers.
    for (size_t i = 0; i < configurations.size() && index + i < towers.size(); ++i) towers[index + i] = configurations[i];
}

Tower* TowerLibrary::operator[](const std::string& towerName) const {
    auto it = m_ConfigurationDictionary.find(towerName);
    if (it == m_ConfigurationDictionary.end()) throw KeyNotFoundError("no tower named '" + towerName + "'");
    return it->second.Get();
}

// The result tells whether the name is known, not whether a tower is there: a name mapped to an
// empty reference gives true and a null tower. An unknown name sets the tower to null.
bool TowerLibrary::TryGetValue(const std::string& towerName, Tower*& tower) const {
    auto it = m_ConfigurationDictionary.find(towerName);
    tower = it == m_ConfigurationDictionary.end() ? nullptr : it->second.Get();
    return it != m_ConfigurationDictionary.end();
}

void TowerLibrary::Add(const std::string& towerName, Tower* tower) {
    if (!m_ConfigurationDictionary.emplace(towerName, Ref<Tower>(tower)).second)
        throw ArgumentError("An item with the same key has already been added. Key: " + towerName, "key");
}

// The name must be present and map to the same tower; a matching name alone is not enough.
bool TowerLibrary::Contains(const Pair& pair) const {
    auto it = m_ConfigurationDictionary.find(pair.first);
    return it != m_ConfigurationDictionary.end() && it->second == pair.second;
}

// Names come in the map's sorted order, not the build menu's. Values walks the same map, so the
// two results match position by position while the map is unchanged.
std::vector<std::string> TowerLibrary::Keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : m_ConfigurationDictionary) out.push_back(key);
    return out;
}

std::vector<Tower*> TowerLibrary::Values() const {
    std::vector<Tower*> out;
    for (const auto& [key, value] : m_ConfigurationDictionary) out.push_back(value.Get());
    return out;
}

// Names are read from the towers themselves, so keys added to the map alone do not show up. An
// unset entry still takes a slot, with an empty name.
void TowerLibrary::CopyTo(std::span<Pair> pairs, size_t index) const {
    for (size_t i = 0; i < configurations.size() && index + i < pairs.size(); ++i) {
        const Tower* tower = configurations[i].Get();
        pairs[index + i] = Pair{tower ? tower->towerName : std::string(), configurations[i]};
    }
}

}  // namespace hb

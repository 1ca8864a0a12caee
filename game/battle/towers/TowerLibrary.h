#pragma once
// A level's offer of towers: an ordered list of tower templates (the build menu's order)
// and a map from each tower's name to its template, rebuilt from the list on every load.
// After loading the two views are not kept in step: list edits leave the map as it was,
// and map edits leave the list. A name used twice in the list refuses the load.
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/DataAsset.h"
#include "game/battle/towers/Tower.h"

namespace hb {



class TowerLibrary : public DataAsset {
public:
    using Pair = std::pair<std::string, Ref<Tower>>;

    std::vector<Ref<Tower>> configurations;

    void OnAfterLoad() override;

    // The list.
    [[nodiscard]] Tower* operator[](size_t index) const { return configurations.at(index).Get(); }
    void Set(size_t index, Tower* tower) { configurations.at(index) = tower; }
    [[nodiscard]] int IndexOf(const Tower* tower) const;
    void Insert(size_t index, Tower* tower);
    void RemoveAt(size_t index);
    void Add(Tower* tower) { configurations.emplace_back(tower); }
    bool Remove(const Tower* tower);
    [[nodiscard]] bool Contains(const Tower* tower) const { return IndexOf(tower) >= 0; }
    void Clear() { configurations.clear(); }
    void CopyTo(std::span<Ref<Tower>> towers, size_t index) const;
    [[nodiscard]] size_t Count() const noexcept { return configurations.size(); }
    [[nodiscard]] static constexpr bool IsReadOnly() noexcept { return false; }
    [[nodiscard]] auto begin() const { return configurations.begin(); }
    [[nodiscard]] auto end() const { return configurations.end(); }

    // The map. Reading an unknown name raises a KeyNotFoundError.
    [[nodiscard]] Tower* operator[](const std::string& towerName) const;
    void Set(const std::string& towerName, Tower* tower) { m_ConfigurationDictionary[towerName] = tower; }
    [[nodiscard]] bool ContainsKey(const std::string& towerName) const { return m_ConfigurationDictionary.contains(towerName); }
    bool TryGetValue(const std::string& towerName, Tower*& tower) const;
    // An ArgumentError when the name is taken.
    void Add(const std::string& towerName, Tower* tower);
    void Add(const Pair& pair) { Add(pair.first, pair.second.Get()); }
    bool Remove(const std::string& towerName) { return m_ConfigurationDictionary.erase(towerName) > 0; }
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    [[nodiscard]] bool Contains(const Pair& pair) const;
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] std::vector<Tower*> Values() const;
    [[nodiscard]] const std::map<std::string, Ref<Tower>>& Pairs() const noexcept { return m_ConfigurationDictionary; }
    // (towerName, tower) of the list's entries into the slots from `index` on, one per
    // slot left after `index`.
    void CopyTo(std::span<Pair> pairs, size_t index) const;

private:
    std::map<std::string, Ref<Tower>> m_ConfigurationDictionary;
};

}  // namespace hb

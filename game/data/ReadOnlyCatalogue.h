#pragma once
// The family of read-only catalogues: a data asset listing items of one kind in a fixed
// order and finding them by their string id. It reads as an indexed list and as a
// dictionary from id to item; every mutating call is a not-supported error. The id map
// is built after each load, from the items in order.
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/content/DataAsset.h"

namespace hb {

// The id map of a catalogue: lookups by id, and the ids in catalogue order.
template <typename Item>
struct CatalogueMap {
    std::unordered_map<std::string, const Item*> byId;
    std::vector<std::string> keys;
};

template <typename Item>
class ReadOnlyCatalogue : public DataAsset {
public:
    using KeyValue = std::pair<std::string, const Item*>;

    [[nodiscard]] int Count() const noexcept { return static_cast<int>(Items().size()); }
    [[nodiscard]] bool IsReadOnly() const noexcept { return true; }

    // An index outside 0..Count-1 is an index-out-of-range error.
    [[nodiscard]] const Item& operator[](int index) const {
        if (index < 0 || index >= Count()) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
        return Items()[static_cast<size_t>(index)];
    }
    // A missing id is a key-not-found error.
    [[nodiscard]] const Item& operator[](const std::string& key) const {
        auto it = Map().byId.find(key);
        if (it == Map().byId.end())
            throw KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
        return *it->second;
    }

    [[nodiscard]] std::vector<std::string> Keys() const { return Map().keys; }
    [[nodiscard]] std::vector<const Item*> Values() const {
        std::vector<const Item*> out;
        out.reserve(Map().keys.size());
        for (const auto& key : Map().keys) out.push_back(Map().byId.at(key));
        return out;
    }
    // The id-item pairs of the map, in catalogue order.
    [[nodiscard]] std::vector<KeyValue> Pairs() const {
        std::vector<KeyValue> out;
        out.reserve(Map().keys.size());
        for (const auto& key : Map().keys) out.emplace_back(key, Map().byId.at(key));
        return out;
    }

    // Identity, not field equality: -1 for null or an item of another catalogue.
    [[nodiscard]] int IndexOf(const Item* item) const noexcept {
        if (!item) return -1;
        const auto& items = Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (&items[i] == item) return static_cast<int>(i);
        return -1;
    }
    [[nodiscard]] bool Contains(const Item* item) const noexcept { return IndexOf(item) >= 0; }
    [[nodiscard]] bool Contains(const KeyValue& pair) const {
        auto it = Map().byId.find(pair.first);
        return it != Map().byId.end() && it->second == pair.second;
    }
    [[nodiscard]] bool ContainsKey(const std::string& key) const { return Map().byId.count(key) > 0; }
    bool TryGetValue(const std::string& key, const Item*& value) const {
        auto it = Map().byId.find(key);
        value = it == Map().byId.end() ? nullptr : it->second;
        return value != nullptr;
    }

    // Items in catalogue order.
    [[nodiscard]] auto begin() const { return Items().begin(); }
    [[nodiscard]] auto end() const { return Items().end(); }

    // Copies of the item list and of the pairs into an array from `arrayIndex` on.
    void CopyTo(std::span<const Item*> array, int arrayIndex) const {
        CheckDestination(array.size(), arrayIndex, Items().size());
        for (size_t i = 0; i < Items().size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = &Items()[i];
    }
    void CopyTo(std::span<KeyValue> array, int arrayIndex) const {
        auto pairs = Pairs();
        CheckDestination(array.size(), arrayIndex, pairs.size());
        for (size_t i = 0; i < pairs.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = pairs[i];
    }

    // Mutation: always refused, nothing changes.
    [[noreturn]] void Set(int, const Item&) { Refuse(); }
    [[noreturn]] void Set(const std::string&, const Item&) { Refuse(); }
    [[noreturn]] void Insert(int, const Item&) { Refuse(); }
    [[noreturn]] void RemoveAt(int) { Refuse(); }
    [[noreturn]] void Add(const Item&) { Refuse(); }
    [[noreturn]] void Add(const KeyValue&) { Refuse(); }
    [[noreturn]] void Add(const std::string&, const Item&) { Refuse(); }
    [[noreturn]] void Clear() { Refuse(); }
    [[noreturn]] bool Remove(const Item*) { Refuse(); }
    [[noreturn]] bool Remove(const KeyValue&) { Refuse(); }
    [[noreturn]] bool Remove(const std::string&) { Refuse(); }

    // Builds a new map from the items in order and replaces the old one; a duplicate or
    // empty id is an argument error and the old map stays.
    void OnAfterLoad() override {
        CatalogueMap<Item> built;
        built.byId.reserve(Items().size());
        for (const Item& item : Items()) {
            if (item.id.empty()) throw ArgumentNullError("key");
            if (!built.byId.emplace(item.id, &item).second)
                throw ArgumentError("An item with the same key has already been added. Key: " + item.id);
            built.keys.push_back(item.id);
        }
        MutableMap() = std::move(built);
    }
    void OnBeforeSave() override {}

protected:
    [[nodiscard]] virtual const std::vector<Item>& Items() const = 0;
    [[nodiscard]] virtual const CatalogueMap<Item>& Map() const = 0;
    [[nodiscard]] virtual CatalogueMap<Item>& MutableMap() = 0;
    [[nodiscard]] virtual const char* ReadOnlyMessage() const { return "Specified method is not supported."; }

    // The first item, from index 0, whose sceneName equals `scene` exactly; null for none.
    [[nodiscard]] const Item* FindByScene(const std::string& scene) const {
        for (const Item& item : Items())
            if (item.sceneName == scene) return &item;
        return nullptr;
    }

private:
    [[noreturn]] void Refuse() const { throw NotSupportedError(ReadOnlyMessage()); }
    static void CheckDestination(size_t size, int arrayIndex, size_t needed) {
        if (arrayIndex < 0) throw ArgumentError("Non-negative number required.", "arrayIndex");
        if (static_cast<size_t>(arrayIndex) > size || size - static_cast<size_t>(arrayIndex) < needed)
            throw ArgumentError(
                "Destination array was not long enough. Check the destination index, length, and the array's lower bounds.",
                "array");
    }
};

}  // namespace hb

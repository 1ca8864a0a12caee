#pragma once
// A live list held in a data asset: members join while they are enabled and leave when
// they stop. Every scene that names the same asset sees the same list.
#include <algorithm>
#include <vector>

#include "engine/content/DataAsset.h"

namespace hb {

template <typename T>
class RuntimeSet : public DataAsset {
public:
    std::vector<T*> Items;

    // No duplicates; joining order is kept.
    void Add(T* thing) {
        if (std::find(Items.begin(), Items.end(), thing) == Items.end()) Items.push_back(thing);
    }
    void Remove(T* thing) {
        auto it = std::find(Items.begin(), Items.end(), thing);
        if (it != Items.end()) Items.erase(it);
    }
};

}  // namespace hb

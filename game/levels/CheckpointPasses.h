#pragma once
// Counts the checkpoints the player passes, from the level's set: a checkpoint taken leaves
// it, so every fall of its size since the last look is that many passed.
#include <algorithm>

#include "game/levels/Thing.h"

namespace hb {

class CheckpointPasses {
public:
    // How many checkpoints left `set` since the last call; the first call only takes the count.
    int Poll(const ThingRuntimeSet* set) noexcept {
        const int count = set ? static_cast<int>(set->Items.size()) : 0;
        const int passed = m_Last < 0 ? 0 : std::max(0, m_Last - count);
        m_Last = count;
        return passed;
    }

private:
    int m_Last = -1;
};

}  // namespace hb

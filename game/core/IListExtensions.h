#pragma once
// Helpers over any indexable list: stepping an index with or without wrap-around,
// shuffling, and picking an element at random in proportion to weights.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Random.h"

namespace hb {

struct IListExtensions {
    // Steps forward; at the end, wraps to 0 (true) or stays on the last index (false).
    template <typename List>
    static bool Next(const List& elements, int& currentIndex, bool wrap) {
        const int count = static_cast<int>(std::size(elements));
        if (count == 0) return false;
        ++currentIndex;
        if (currentIndex < count) return true;
        currentIndex = wrap ? 0 : count - 1;
        return wrap;
    }

    // Steps back; below 0, wraps to the last index (true) or stays on 0 (false).
    template <typename List>
    static bool Prev(const List& elements, int& currentIndex, bool wrap) {
        const int count = static_cast<int>(std::size(elements));
        if (count == 0) return false;
        --currentIndex;
        if (currentIndex >= 0) return true;
        currentIndex = wrap ? count - 1 : 0;
        return wrap;
    }

    // A random permutation in a new array (inside-out Fisher-Yates on the shared generator);
    // the list itself is left alone.
    template <typename List>
    static auto Shuffle(const List& elements) {
        using T = std::decay_t<decltype(*std::begin(elements))>;
        std::vector<T> result(std::begin(elements), std::end(elements));
        const int count = static_cast<int>(result.size());
        for (int i = 0; i < count; ++i) {
            int j = Random::Range(0, i + 1);
            if (j != i) result[static_cast<size_t>(i)] = result[static_cast<size_t>(j)];
            result[static_cast<size_t>(j)] = elements[static_cast<size_t>(i)];
        }
        return result;
    }

    // Integer weights: draws from the shared generator. Callers pass the total of all
    // weights as `weightSum`.
    template <typename List, typename Weight>
    static int WeightedSelectionIndex(const List& elements, int weightSum, Weight weightOf) {
        if (weightSum <= 0) throw ArgumentError("WeightSum should be a positive value", "weightSum");
        int r = Random::Range(0, weightSum);
        const int count = static_cast<int>(std::size(elements));
        if (count == 0) throw InvalidOperationError("Cannot perform selection on an empty collection");
        int i = 0;
        int w = static_cast<int>(weightOf(elements[0]));
        while (r >= w) {
            ++i;
            if (i >= count) throw ArgumentError(k_Exceeded, "weightSum");
            r -= w;
            w = static_cast<int>(weightOf(elements[static_cast<size_t>(i)]));
        }
        return i;
    }

    // Float weights: draws from this helper's own generator, in double precision.
    template <typename List, typename Weight>
    static int WeightedSelectionIndex(const List& elements, float weightSum, Weight weightOf) {
        if (weightSum <= 0.0f) throw ArgumentError("WeightSum should be a positive value", "weightSum");
        double r = SharedRandom().NextDouble() * static_cast<double>(weightSum);
        const int count = static_cast<int>(std::size(elements));
        if (count == 0) throw InvalidOperationError("Cannot perform selection on an empty collection");
        int i = 0;
        double w = static_cast<double>(weightOf(elements[0]));
        while (r >= w) {
            ++i;
            if (i >= count) throw ArgumentError(k_Exceeded, "weightSum");
            r -= w;
            w = static_cast<double>(weightOf(elements[static_cast<size_t>(i)]));
        }
        return i;
    }

    template <typename List, typename Sum, typename Weight>
    static decltype(auto) WeightedSelection(const List& elements, Sum weightSum, Weight weightOf) {
        return elements[static_cast<size_t>(WeightedSelectionIndex(elements, weightSum, weightOf))];
    }

private:
    // Only the float selection draws from it. It is the engine's second stream, seeded from
    // the engine's seed rather than the clock, so that `--seed` repeats a run.
    static SeededRandom& SharedRandom() { return Random::SecondStream(); }

    static constexpr const char* k_Exceeded = "Weighted selection exceeded indexable range. Is your weightSum correct?";
};

}  // namespace hb

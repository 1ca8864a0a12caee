#pragma once
// The engine's shared generator (seedable, for repeatable runs) and a general-purpose
// seeded generator for code that keeps its own.
#include <cstdint>
#include <random>

#include "engine/base/Math.h"

namespace hb {

// The shared generator every component draws from.
class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1], both ends included.
    [[nodiscard]] static float Value();
    // Integers exclude the upper bound; min is returned when max <= min.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    // Floats include the upper bound.
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    [[nodiscard]] static Vector3 InsideUnitSphere();
    [[nodiscard]] static Vector3 OnUnitSphere();
    [[nodiscard]] static Vector2 InsideUnitCircle();
    [[nodiscard]] static uint32_t NextUInt();
    // The raw engine, for libraries that take a standard generator.
    static std::mt19937& Engine();
};

// A generator of its own, seeded from the clock unless a seed is given.
class SeededRandom {
public:
    SeededRandom();
    explicit SeededRandom(uint32_t seed);
    // Uniform in [0, 1), upper end excluded.
    [[nodiscard]] double NextDouble();
    [[nodiscard]] int Next(int maxExclusive);
    [[nodiscard]] int Next(int minInclusive, int maxExclusive);

private:
    std::mt19937_64 m_Engine;
};

}  // namespace hb

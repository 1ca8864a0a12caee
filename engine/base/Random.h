#pragma once
// The shared generator every component draws from (seedable, for repeatable runs), the
// random state of one run that holds it, and a general-purpose seeded generator for code
// that keeps its own.
#include <cstdint>
#include <optional>
#include <random>

#include "engine/base/Math.h"
#include "engine/base/RandomSeed.h"

namespace hb {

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

// The random state of one run, from one seed: the shared generator and a second stream
// for helpers that draw apart from the shared sequence. Each engine owns one and makes it
// current while it lives, so two engines in one process (and every test) start alike and
// never disturb each other; without an engine a default state of the thread is used.
class RandomState {
public:
    static constexpr uint32_t k_DefaultSeed = k_DefaultRandomSeed;

    explicit RandomState(uint32_t seed = k_DefaultSeed) : m_Second(seed) { Reset(seed); }
    void Reset(uint32_t seed);
    [[nodiscard]] uint32_t Seed() const noexcept { return m_Seed; }
    [[nodiscard]] std::mt19937& Shared() noexcept { return m_Shared; }
    [[nodiscard]] SeededRandom& Second() noexcept { return m_Second; }

private:
    uint32_t m_Seed = k_DefaultSeed;
    std::mt19937 m_Shared;
    SeededRandom m_Second;
};

// The seed a run starts from: `asked` when given (a replay), otherwise one drawn from the
// system's nondeterministic source, so two launches play different games. Either way it is
// logged at debug level as "random seed: N", which `--seed N` replays.
[[nodiscard]] uint32_t ChooseRunSeed(std::optional<uint32_t> asked);

class Random {
public:
    // Starts the current state over from `seed`, both streams.
    static void InitState(uint32_t seed);
    // The seed the current state started from.
    [[nodiscard]] static uint32_t Seed();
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
    // The current state's second stream, seeded from the same seed.
    static SeededRandom& SecondStream();

    // Makes `state` current on this thread (null: the thread's default state) and answers
    // the one it replaces. Engines do this for their lifetime.
    static RandomState* Use(RandomState* state) noexcept;
};

}  // namespace hb

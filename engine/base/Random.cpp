/*
 * Draws random numbers from whichever RandomState is current on the calling thread: one set
 * through Use, or else a per-thread default. Each draw advances that state, so a repeatable run
 * needs both the same seed and the same order of calls. SeededRandom keeps a separate 64-bit
 * generator.
 */
#include "engine/base/Random.h"

#include <chrono>
#include <cmath>

#include "engine/base/Log.h"

namespace hb {
namespace {

thread_local RandomState* t_State = nullptr;

RandomState& Current() {
    if (t_State) return *t_State;
    thread_local RandomState fallback;
    return fallback;
}

std::mt19937& Shared() { return Current().Shared(); }

// Maps a 32-bit draw onto [0, span) without the modulo bias of small spans mattering.
uint32_t Below(std::mt19937& engine, uint32_t span) {
    // The product's upper 32 bits are the result: a draw of 2147483648 with span 6 gives 3.
    return static_cast<uint32_t>((static_cast<uint64_t>(engine()) * span) >> 32);
}

}  // namespace

uint32_t ChooseRunSeed(std::optional<uint32_t> asked) {
    const uint32_t seed = asked ? *asked : std::random_device{}();
    Log::Debug("random seed: {}", seed);
    return seed;
}

void RandomState::Reset(uint32_t seed) {
    m_Seed = seed;
    m_Shared.seed(seed);
    m_Second = SeededRandom(seed);
}

void Random::InitState(uint32_t seed) { Current().Reset(seed); }

uint32_t Random::Seed() { return Current().Seed(); }

SeededRandom& Random::SecondStream() { return Current().Second(); }

// The state is not owned, so it must outlive its time as the current one.
RandomState* Random::Use(RandomState* state) noexcept {
    RandomState* previous = t_State;
    t_State = state;
    return previous;
}

float Random::Value() { return static_cast<float>(static_cast<double>(Shared()()) / 4294967295.0); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracts in 64 bits because the full int range overflows int; its span, 4294967295, still
    // fits.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(Shared(), span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Redraws points of the enclosing cube until one lies in the sphere, so the number of draws
// varies.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        float sq = glm::dot(v, v);
        // Rejects lengths of about 0.001 or less before dividing by them.
        if (sq > 1e-6f) return v / std::sqrt(sq);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

uint32_t Random::NextUInt() { return Shared()(); }

std::mt19937& Random::Engine() { return Shared(); }

SeededRandom::SeededRandom()
    : m_Engine(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

SeededRandom::SeededRandom(uint32_t seed) : m_Engine(seed) {}

// Keeps the top 53 bits, which a double holds exactly, so the largest result stays below 1.
double SeededRandom::NextDouble() { return static_cast<double>(m_Engine() >> 11) * 0x1.0p-53; }

int SeededRandom::Next(int maxExclusive) { return Next(0, maxExclusive); }

int SeededRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    double span = static_cast<double>(maxExclusive) - minInclusive;
    // For Next(-3, 3), a draw of 0.75 gives -3 + floor(4.5) = 1.
    return static_cast<int>(minInclusive + std::floor(NextDouble() * span));
}

}  // namespace hb

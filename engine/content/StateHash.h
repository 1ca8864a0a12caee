#pragma once
// A hash of the state a run ends in: every object of the loaded scenes (name, active flag,
// layer, tag, local transform) and every component's type, enabled flag and registered
// fields, read through the type registry. Two runs of a scene with the same seed, fixed
// delta and input script end with the same hash (`hoofbeat --state-hash`).
#include <cstdint>
#include <string>

namespace hb {

class Engine;
class Scene;

[[nodiscard]] uint64_t ComputeStateHash(Engine& engine);
// The same hash over one scene alone (a replay compares its scene's, since the scene
// kept across scene changes holds what came before it).
[[nodiscard]] uint64_t ComputeStateHash(const Scene& scene);
// Sixteen lower-case hexadecimal digits.
[[nodiscard]] std::string FormatStateHash(uint64_t hash);

}  // namespace hb

#pragma once
// The 32 collision layers: their names and which pairs of layers collide. The table is
// shared by every world of one engine (each engine starts from the defaults); it is
// symmetric by construction. The game's content sets it through a `PhysicsLayers` data asset, code
// through `LayerTable`.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/physics/PhysicsTypes.h"

namespace hb {

class LayerTable {
public:
    // Names "Default" (0) and "IgnoreQueries" (2), every pair colliding.
    static void Reset();
    [[nodiscard]] static const std::string& Name(int layer);
    static void SetName(int layer, std::string name);
    // -1 when no layer has that name.
    [[nodiscard]] static int Layer(std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    [[nodiscard]] static LayerMask Mask(std::initializer_list<std::string_view> names);

    static void SetCollision(int a, int b, bool collide);
    [[nodiscard]] static bool Collides(int a, int b) noexcept;
    // The layers that `layer` collides with.
    [[nodiscard]] static LayerMask CollisionMask(int layer) noexcept;
    // The current engine's matrix, one row per layer; it lives as long as the engine.
    [[nodiscard]] static const std::array<LayerMask, k_LayerCount>& Rows();
    // Grows on every change of the matrix; worlds refilter their pairs when it moves.
    [[nodiscard]] static uint64_t Version() noexcept;
};

// One pair of layers that must not collide, by name.
struct LayerPair {
    std::string first;
    std::string second;
};

class PhysicsLayers final : public DataAsset {
public:
    // Index = layer; an empty name keeps the layer's default name. At most 32.
    std::vector<std::string> layerNames;
    // Every pair not listed collides.
    std::vector<LayerPair> ignoredPairs;

    // Writes names and matrix into the shared table (done after loading). Pairs that name
    // an unknown layer are reported on the log and skipped.
    void Apply() const;
    void OnAfterLoad() override;
};

}  // namespace hb

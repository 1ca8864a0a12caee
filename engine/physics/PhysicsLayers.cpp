/*
 * Keeps the layer names and the collision matrix in one table per engine, and fills it from a data
 * asset after loading. Each matrix row is a bit mask of the layers that one layer collides with,
 * and SetCollision writes both rows of a pair so they agree. A version number rises with the
 * matrix, so a reader can detect a change without comparing rows.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/EngineState.h"

namespace hb {

HB_REGISTER(LayerPair) {
    type.Field("first", &LayerPair::first);
    type.Field("second", &LayerPair::second);
}

HB_REGISTER(PhysicsLayers) {
    type.Base<DataAsset>();
    type.Field("layerNames", &PhysicsLayers::layerNames);
    type.Field("ignoredPairs", &PhysicsLayers::ignoredPairs);
}

namespace {

struct Table {
    std::array<std::string, k_LayerCount> names;
    std::array<LayerMask, k_LayerCount> rows;
    uint64_t version = 1;
    Table() { Fill(); }
    void Fill() {
        names.fill({});
        names[0] = "Default";
        names[k_IgnoreQueriesLayer] = "IgnoreQueries";
        rows.fill(k_AllLayers);
        // Raised, not restarted, so a reader holding an older number notices a reset. A fresh
        // table therefore starts at 2.
        ++version;
    }
};

Table& T() { return CurrentEngineState<Table>(); }

bool InRange(int layer) { return layer >= 0 && layer < k_LayerCount; }

// Name() returns a reference, so the out-of-range case needs a string that outlives the call.
const std::string k_NoName;

}  // namespace

void LayerTable::Reset() { T().Fill(); }

const std::string& LayerTable::Name(int layer) { return InRange(layer) ? T().names[static_cast<size_t>(layer)] : k_NoName; }

void LayerTable::SetName(int layer, std::string name) {
    // The version stays put because names do not affect which pairs collide. Duplicate names are
    // accepted, and Layer() then finds the lowest.
    if (InRange(layer)) T().names[static_cast<size_t>(layer)] = std::move(name);
}

int LayerTable::Layer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < k_LayerCount; ++i)
        if (T().names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

LayerMask LayerTable::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) mask |= LayerBit(Layer(n));
    return mask;
}

void LayerTable::SetCollision(int a, int b, bool collide) {
    // Setting what is already so returns before the version moves, which spares the worlds a
    // needless refilter.
    if (!InRange(a) || !InRange(b) || Collides(a, b) == collide) return;
    auto& rows = T().rows;
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (collide) {
        rows[ua] |= LayerBit(b);
        rows[ub] |= LayerBit(a);
    } else {
        // Separating layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. When a equals b,
        // both lines touch the same bit.
        rows[ua] &= ~LayerBit(b);
        rows[ub] &= ~LayerBit(a);
    }
    ++T().version;
}

bool LayerTable::Collides(int a, int b) noexcept {
    return InRange(a) && InRange(b) && (T().rows[static_cast<size_t>(a)] & LayerBit(b)) != 0;
}

const std::array<LayerMask, k_LayerCount>& LayerTable::Rows() { return T().rows; }

LayerMask LayerTable::CollisionMask(int layer) noexcept { return InRange(layer) ? T().rows[static_cast<size_t>(layer)] : 0; }

uint64_t LayerTable::Version() noexcept { return T().version; }

void PhysicsLayers::Apply() const {
    // An asset replaces the whole table: names and pairs set earlier, by code or by another asset,
    // are lost.
    LayerTable::Reset();
    if (layerNames.size() > static_cast<size_t>(k_LayerCount))
        Log::Warning("[PHYSICS] {} names only {} layers; the rest are ignored", name, k_LayerCount);
    for (size_t i = 0; i < layerNames.size() && i < static_cast<size_t>(k_LayerCount); ++i)
        if (!layerNames[i].empty()) LayerTable::SetName(static_cast<int>(i), layerNames[i]);
    // Names must be in place first, since pairs are looked up by name. Default names that the
    // asset left alone can be used here too.
    for (const LayerPair& pair : ignoredPairs) {
        const int a = LayerTable::Layer(pair.first), b = LayerTable::Layer(pair.second);
        if (a < 0 || b < 0) {
            Log::Warning("[PHYSICS] {} ignores unknown layer pair '{}', '{}'", name, pair.first, pair.second);
            continue;
        }
        LayerTable::SetCollision(a, b, false);
    }
}

void PhysicsLayers::OnAfterLoad() { Apply(); }

}  // namespace hb

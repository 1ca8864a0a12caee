#include "engine/graphics/QualitySettings.h"

#include "engine/base/Log.h"
#include "engine/scene/EngineState.h"

namespace hb {
namespace {

// Low keeps to what a phone's fill rate affords: no second pass over the scene, a sky of
// the clear's cost (the haze above the horizon is the clear itself) and half the
// particles. Medium's one modest map covers the ground round the rider; High's three
// cascades reach far enough that towers and trees across a field stand on their shadows.
// Maps of 1024 texels a cascade: under a software renderer a bigger depth texture costs
// more in the scene pass's lookups than in its own drawing. One filtered lookup a pixel at
// High too: four cost a software renderer a tenth of the frame for edges a texel softer.
const std::vector<QualityLevel> k_Levels{
    {.name = "Low", .antiAliasing = 0, .drawDistance = 0.5f, .particleShare = 0.5f, .skyGradient = false},
    {.name = "Medium", .antiAliasing = 2, .drawDistance = 0.75f, .shadowCascades = 1, .shadowResolution = 768,
     .shadowDistance = 40, .shadowFilterTaps = 1, .particleShare = 0.75f},
    {.name = "High", .antiAliasing = 4, .drawDistance = 1.0f, .shadowCascades = 3, .shadowResolution = 1024,
     .shadowDistance = 120, .shadowFilterTaps = 1, .particleShare = 1.0f},
};

struct QualityState {
    // Starts at the last entry, here index 2 with 4 samples; the table must not be empty.
    int level = static_cast<int>(k_Levels.size()) - 1;
    int antiAliasing = k_Levels.back().antiAliasing;
    Event<int> changed;
};
QualityState& Q() { return CurrentEngineState<QualityState>(); }

}  // namespace

const std::vector<QualityLevel>& QualitySettings::Levels() { return k_Levels; }

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    names.reserve(k_Levels.size());
    for (const auto& level : k_Levels) names.push_back(level.name);
    return names;
}

int QualitySettings::LevelCount() { return static_cast<int>(k_Levels.size()); }
int QualitySettings::GetLevel() noexcept { return Q().level; }
const QualityLevel& QualitySettings::Current() { return k_Levels[static_cast<size_t>(Q().level)]; }
int QualitySettings::AntiAliasing() noexcept { return Q().antiAliasing; }
float QualitySettings::DrawDistance() { return Current().drawDistance; }

Event<int>& QualitySettings::LevelChanged() { return Q().changed; }

void QualitySettings::SetLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= LevelCount()) {
        // With three levels, -1 becomes 0 and 7 becomes 2.
        int clamped = index < 0 ? 0 : LevelCount() - 1;
        Log::Warning("[QUALITY] There is no quality level {}; using {} (\"{}\")", index, clamped,
                     k_Levels[static_cast<size_t>(clamped)].name);
        index = clamped;
    }
    bool changed = index != Q().level;
    Q().level = index;
    // Runs even when the level stays the same: after SetLevel(0, false) from High the value is
    // still 4, and a later SetLevel(0) brings it to 0 without raising the event.
    if (applyExpensiveChanges) Q().antiAliasing = Current().antiAliasing;
    // Raised last, so listeners already read the new level.
    if (changed) LevelChanged().Raise(index);
}

void QualitySettings::Reset() {
    // Assigning the two values singly leaves the event object in place.
    Q().level = QualityState{}.level;
    Q().antiAliasing = QualityState{}.antiAliasing;
}

}  // namespace hb

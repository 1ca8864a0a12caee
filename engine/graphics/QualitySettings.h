#pragma once
// The graphics quality levels: a short named list from cheapest to finest. A level sets
// the anti-aliasing of the picture, how far cameras draw (and with it where their fog
// closes in), the sun's shadows and the share of particles drawn. Changing anti-aliasing means
// rebuilding the frame buffers, an expensive change the caller may ask to postpone; the
// draw distance always changes at once.
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace hb {

struct QualityLevel {
    std::string name;
    int antiAliasing = 0;       // samples per pixel; 0 or 1 is off
    float drawDistance = 1.0f;  // scales every camera's far plane and per-layer cull distances
    // Shadow maps of the sun, each covering a deeper slice of the view; 0 draws a soft
    // disc under each object with a BlobShadow instead.
    int shadowCascades = 0;
    int shadowResolution = 0;     // texels along each side of one cascade's map
    float shadowDistance = 0;     // metres ahead of the camera the maps cover
    int shadowFilterTaps = 1;     // filtered depth samples per pixel (each one a 2 x 2 compare)
    float particleShare = 1.0f;   // of every particle system's particles, the share drawn
    // The sky above the horizon runs up into the zenith's colour, with the sun's disc and
    // glow; otherwise it is the haze of the horizon all over, a clear, and only the plain
    // below the horizon is drawn.
    bool skyGradient = true;
};

class QualitySettings {
public:
    [[nodiscard]] static const std::vector<QualityLevel>& Levels();
    [[nodiscard]] static std::vector<std::string> Names();
    [[nodiscard]] static int LevelCount();

    [[nodiscard]] static int GetLevel() noexcept;
    // Makes `index` the current level. An index outside the list is clamped into it with a
    // warning, since stored preferences may hold anything. With `applyExpensiveChanges`
    // false the anti-aliasing keeps its present value until a later call applies it.
    static void SetLevel(int index, bool applyExpensiveChanges = true);
    [[nodiscard]] static const QualityLevel& Current();

    // The anti-aliasing the frame buffers should have now (postponed changes excluded).
    [[nodiscard]] static int AntiAliasing() noexcept;
    [[nodiscard]] static float DrawDistance();

    // Raised with the new index whenever the level changes.
    static Event<int>& LevelChanged();

    // The start-up level, the finest one (the game's stored choice overrides it).
    static void Reset();
};

}  // namespace hb

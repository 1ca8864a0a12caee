#pragma once
// A generated scene of many lit primitives: the picture the renderer benchmark measures,
// and the stand-in the app shows when its content has no main menu. The materials it
// makes belong to the scene's root object and end with the scene.
#include <cstdint>

namespace hb {

class Scene;

struct PrimitiveFieldOptions {
    int count = 2000;       // primitives, not counting the ground
    uint32_t seed = 1;      // places, shapes and colours
    int pointLights = 4;
};

void BuildPrimitiveField(Scene& scene, const PrimitiveFieldOptions& options);

}  // namespace hb

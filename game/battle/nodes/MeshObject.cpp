/*
 * Picks a triangle in proportion to its area, then a point inside it from two random numbers used
 * as corner weights.
 */
#include "game/battle/nodes/MeshObject.h"

#include "engine/base/Random.h"
#include "engine/content/TypeRegistry.h"
#include "game/core/IListExtensions.h"

namespace hb {

HB_REGISTER(MeshObject) {
    type.Field("triangles", &MeshObject::triangles);
    type.Field("completeArea", &MeshObject::completeArea);
}

Vector3 MeshObject::RandomPointInMesh() const {
    // The draw relies on the stored `completeArea`; SumOfAreas returns a fresh sum but does not
    // update it.
    const Triangle& t = IListExtensions::WeightedSelection(triangles, completeArea, [](const Triangle& tri) { return tri.area; });
    const float r1 = Random::Value();
    const float r2 = Random::Value();
    // Folding the unit square onto the triangle keeps the points uniform inside it.
    float a = r1;
    float b = r2;
    // For r1 = 0.8 and r2 = 0.6 the weights become 0.2, 0.4 and c = 0.4, so none is negative.
    if (r1 + r2 >= 1) {
        a = 1 - r1;
        b = 1 - r2;
    }
    const float c = 1 - a - b;
    return a * t.v0 + b * t.v1 + c * t.v2;
}

float MeshObject::SumOfAreas() const {
    float sum = 0;
    for (const Triangle& t : triangles) sum += t.area;
    return sum;
}

}  // namespace hb

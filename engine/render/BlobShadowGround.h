#pragma once
// Where a blob shadow lies: straight below its object on the first solid surface that is
// not part of the object itself, so a horse in mid-jump keeps its shadow on the grass. The
// shadow thins as the object rises and is not drawn above k_BlobShadowReach metres.
#include <optional>

#include "engine/base/Math.h"

namespace hb {
class BlobShadow;
}

namespace hb::render {

inline constexpr float k_BlobShadowReach = 6.0f;

struct BlobShadowSpot {
    Vector3 centre{0};  // on the ground, raised by the blob's lift
    float opacity = 0;
};

// Empty when nothing lies below within reach. Without physics or an active scene the
// disc lies at the object's origin.
[[nodiscard]] std::optional<BlobShadowSpot> FindBlobShadowSpot(const BlobShadow& blob);

}  // namespace hb::render

// What the validator refuses in a battle camera rig: a zoom range of no width (the view
// angle between the two limits would divide by zero) or one turned round, an overshoot
// damping that is no logarithm, a rig with no angle to turn to at the nearest zoom, and
// a rig that opens where it is placed (no opening zoom of its own) at a distance other
// than its furthest zoom: the rig takes the placed view as its far view, so the first pan
// or zoom would turn the camera to another angle.
#include <cmath>

#include "engine/base/Math.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/ContentChecks.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/input/CameraInitialState.h"
#include "game/battle/input/CameraRig.h"

namespace hb {

namespace {

// How far off the furthest zoom a placed camera may stand; authored distances are rounded
// to a centimetre.
constexpr float k_PlacedZoomTolerance = 0.05f;

// The distance from the camera as placed to the floor point straight ahead, or a negative
// value where it does not look down at the floor.
float PlacedZoom(const CameraRig& rig) {
    const Transform& t = rig.Owner().GetTransform();
    const Vector3 from = t.Position();
    const Vector3 dir = math::Normalized(t.Forward());
    if (dir.y > -1e-6f) return -1;
    const float along = (rig.floorY - from.y) / dir.y;
    return along < 0 ? -1 : math::Distance(from, from + dir * along);
}

}  // namespace

HB_CONTENT_CHECK(CameraRig, rig, report) {
    if (rig.furthestZoom == rig.nearestZoom)
        report.Problem("furthestZoom", "the nearest and the furthest zoom are both " + FormatFloat(rig.nearestZoom) +
                                           ": a rig needs a zoom range to turn its view across");
    else if (rig.furthestZoom < rig.nearestZoom)
        report.Problem("furthestZoom", "the furthest zoom " + FormatFloat(rig.furthestZoom) +
                                           " is nearer than the nearest zoom " + FormatFloat(rig.nearestZoom));
    if (!(rig.zoomLogFactor > 1))
        report.Problem("zoomLogFactor", "the overshoot damping is a logarithm base and must be above 1");
    if (!rig.zoomedCamAngle)
        report.Problem("zoomedCamAngle", "no zoomed camera angle is set: the rig takes its view at the nearest zoom from it");
    const CameraInitialState* opening = rig.Owner().GetComponent<CameraInitialState>();
    const float placed = PlacedZoom(rig);
    if ((!opening || opening->startZoomMode == StartZoomMode::NoChange) && placed >= 0 &&
        std::fabs(placed - rig.furthestZoom) > k_PlacedZoomTolerance)
        report.Problem("furthestZoom", "the camera as placed stands " + FormatFloat(std::round(placed * 100) / 100) +
                                           " from the floor point it looks at, not at the furthest zoom " +
                                           FormatFloat(rig.furthestZoom) +
                                           ": the rig opens there as its far view, so the first pan or zoom turns it");
}

}  // namespace hb

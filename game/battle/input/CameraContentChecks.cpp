// What the validator refuses in a battle camera rig: a zoom range of no width (the view
// angle between the two limits would divide by zero) or one turned round, an overshoot
// damping that is no logarithm, and a rig with no angle to turn to at the nearest zoom.
#include "engine/base/Math.h"
#include "engine/content/ContentChecks.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/input/CameraRig.h"

namespace hb {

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
}

}  // namespace hb

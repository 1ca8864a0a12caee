/*
 * Applies the configured zoom and look point to the CameraRig on the same scene object, and does
 * nothing where there is no rig.
 */
#include "game/battle/input/CameraInitialState.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/input/CameraRig.h"

namespace hb {

HB_REGISTER(CameraInitialState) {
    type.Base<Component>();
    type.Field("startZoomMode", &CameraInitialState::startZoomMode);
    type.Field("initialLookAt", &CameraInitialState::initialLookAt);
    RegisterEnum<StartZoomMode>({{"NoChange", StartZoomMode::NoChange},
                                 {"FurthestZoom", StartZoomMode::FurthestZoom},
                                 {"NearestZoom", StartZoomMode::NearestZoom}});
}

void CameraInitialState::OnStart() {
    CameraRig* rig = Owner().GetComponent<CameraRig>();
    if (!rig) return;
    // PanTo clamps to lookBounds, and with NoChange no SetZoom call would work them out first.
    rig->RecalculateBoundingRect();
    if (startZoomMode == StartZoomMode::NearestZoom) rig->SetZoom(rig->nearestZoom);
    else if (startZoomMode == StartZoomMode::FurthestZoom) rig->SetZoom(rig->furthestZoom);
    // Panning comes after zooming because PanTo places the camera at the current zoom distance.
    if (Transform* look = initialLookAt.Get()) rig->PanTo(look->Position());
}

}  // namespace hb

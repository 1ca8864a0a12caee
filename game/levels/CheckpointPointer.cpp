/*
 * Each late frame turns the place of the set's first checkpoint into an arrow angle and a distance
 * text, and painting then draws the stored angle as a single arrow shape. The angle is taken from
 * the camera, the distance from the rider when there is one; both ignore height.
 */
#include "game/levels/CheckpointPointer.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/riding/HorseRider.h"

namespace hb {

HB_REGISTER(CheckpointPointer) {
    type.Base<UiGraphic>();
    type.Field("Set", &CheckpointPointer::Set);
    type.Field("distanceText", &CheckpointPointer::distanceText);
    type.Field("outlineColor", &CheckpointPointer::outlineColor);
}

void CheckpointPointer::OnLateFrame() {
    const ThingRuntimeSet* set = Set.Get();
    const Camera* camera = Camera::Main();
    const HorseRider* rider = HorseRider::Current();
    m_HasTarget = set && !set->Items.empty() && camera;
    if (!m_HasTarget) {
        if (TextLabel* label = distanceText.Get()) label->text.clear();
        return;
    }
    const Vector3 goal = set->Items.front()->GetTransform().Position();
    const Vector3 from = rider ? rider->GetTransform().Position() : camera->GetTransform().Position();
    Vector3 toGoal = goal - camera->GetTransform().Position();
    Vector3 ahead = camera->GetTransform().Forward();
    // Flattening both vectors leaves a pure heading, so a camera tilted down or a checkpoint on a
    // hill does not turn the arrow.
    toGoal.y = 0;
    ahead.y = 0;
    // Bearing to the right of the view, in degrees; up on the screen is 90.
    const float bearing = math::SignedAngle(ahead, toGoal, math::kUp);
    // A goal dead ahead has bearing 0 and gives 90, up; one at 90 to the right gives 0, pointing
    // right; one at -90 gives 180, pointing left.
    m_Rotation = 90 - bearing;
    if (TextLabel* label = distanceText.Get()) {
        Vector3 flat = goal - from;
        flat.y = 0;
        label->text = std::to_string(static_cast<int>(std::lround(math::Magnitude(flat)))) + " m";
    }
}

void CheckpointPointer::Paint(const UiPaintContext& context, std::vector<UiDrawCommand>& out) const {
    if (!m_HasTarget) return;
    UiDrawCommand c;
    c.kind = UiDrawKind::Shape;
    c.shape = SpriteShape::Arrow;
    c.rect = context.screenRect;
    c.clip = context.clip;
    c.objectId = context.objectId;
    c.rotation = m_Rotation;
    c.color = PaintedColor(context.alpha);
    c.outlineWidth = 2 * context.scale;
    c.outlineColor = outlineColor;
    c.outlineColor.a *= context.alpha;
    out.push_back(std::move(c));
}

}  // namespace hb

/*
 * Moves the preview of a tower being placed and swaps its material to show whether the spot is
 * valid. Initialize comes first; after that each Move sets a target, and OnFrame glides the ghost
 * towards it.
 */
#include "game/battle/hud/TowerPlacementGhost.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/CollisionShape.h"
#include "engine/scene/Time.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/hud/GameUI.h"

namespace hb {

HB_REGISTER(TowerPlacementGhost) {
    type.Base<Component>();
    type.Field("controller", &TowerPlacementGhost::controller);
    type.Field("dampSpeed", &TowerPlacementGhost::dampSpeed);
    type.Field("material", &TowerPlacementGhost::material);
    type.Field("invalidPositionMaterial", &TowerPlacementGhost::invalidPositionMaterial);
    type.Field("ghostCollider", &TowerPlacementGhost::ghostCollider);
}

void TowerPlacementGhost::Initialize(Tower& tower) {
    m_MeshRenderers.clear();
    std::vector<MeshRenderer*> renderers;
    Owner().GetComponentsInChildren(renderers, true);
    // Collected before the range circles are hung under the ghost, so Move does not overwrite the
    // circles' material.
    for (MeshRenderer* r : renderers) m_MeshRenderers.emplace_back(r);
    controller = &tower;
    if (GameUI* ui = GameUI::instance()) ui->SetupRadiusVisualizer(tower, this);
    if (!ghostCollider) ghostCollider = Owner().GetComponentInChildren<CollisionShape>(true);
    m_MoveVel = Vector3{0};
    m_ValidPos = false;
}

void TowerPlacementGhost::Hide() { Owner().SetActive(false); }

void TowerPlacementGhost::Show() {
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
}

void TowerPlacementGhost::Move(Vector3 worldPosition, Quaternion rotation, bool validLocation) {
    m_TargetPosition = worldPosition;
    Transform& t = Owner().GetTransform();
    // Despite its name the flag means that a first position has been set. The first Move jumps
    // straight there; later ones leave the position to OnFrame, while rotation and material change
    // at once.
    if (!m_ValidPos) {
        m_ValidPos = true;
        t.SetPosition(worldPosition);
    }
    t.SetRotation(rotation);
    Material* shown = validLocation ? material.Get() : invalidPositionMaterial.Get();
    if (!shown) return;
    for (const auto& r : m_MeshRenderers) {
        if (MeshRenderer* renderer = r.Get()) renderer->SetSharedMaterial(shown);
    }
}

void TowerPlacementGhost::OnFrame() {
    Transform& t = Owner().GetTransform();
    // The distance is squared, so gliding stops within 0.1 units of the target. Clearing the
    // velocity lets the next glide start from rest.
    if (math::SqrMagnitude(t.Position() - m_TargetPosition) > 0.01f) {
        t.SetPosition(math::SmoothTowards(t.Position(), m_TargetPosition, m_MoveVel, dampSpeed, Time::DeltaTime()));
    } else {
        m_MoveVel = Vector3{0};
    }
}

}  // namespace hb

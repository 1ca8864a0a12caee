#pragma once
// The see-through stand-in of the tower being bought: it follows the pointer, jumping to
// its first spot and gliding afterwards, and wears one material where the tower may be
// placed and paid for and another where it may not.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace hb {

class CollisionShape;
class Material;
class MeshRenderer;
class Tower;

class TowerPlacementGhost : public Component {
public:
    Ref<Tower> controller;
    float dampSpeed = 0.075f;
    Ref<Material> material;
    Ref<Material> invalidPositionMaterial;
    Ref<CollisionShape> ghostCollider;

    virtual void Initialize(Tower& tower);
    virtual void Hide();
    virtual void Show();
    virtual void Move(Vector3 worldPosition, Quaternion rotation, bool validLocation);

    [[nodiscard]] Vector3 targetPosition() const noexcept { return m_TargetPosition; }
    [[nodiscard]] bool placedOnce() const noexcept { return m_ValidPos; }

protected:
    void OnFrame() override;

private:
    std::vector<Ref<MeshRenderer>> m_MeshRenderers;
    Vector3 m_MoveVel{0};
    Vector3 m_TargetPosition{0};
    bool m_ValidPos = false;
};

}  // namespace hb

#pragma once
// Collision shapes are components on an object or its children. The nearest enabled
// PhysicsBody above a shape (on its own object or a parent) carries it; a shape without
// one is static scenery. A trigger volume reports overlaps instead of pushing back.
//
// Geometry fields may be set directly before the shape is first enabled; later changes
// go through the setters (or `Refresh()`), which rebuild the shape before the next step
// or query.
#include <cstdint>
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace hb {

class PhysicsBody;
class PhysicsWorld;
namespace physics_detail {
struct ShapeRecord;
}

class CollisionShape : public Component {
public:
    ~CollisionShape() override;

    bool isTrigger = false;

    [[nodiscard]] bool IsTrigger() const noexcept { return isTrigger; }
    void SetTrigger(bool trigger);

    // The point of this shape nearest to `point` (world space); `point` itself when it
    // lies inside a solid primitive.
    [[nodiscard]] virtual Vector3 ClosestPoint(Vector3 point) const = 0;
    // The body that carries this shape: the nearest enabled one above it, else none.
    [[nodiscard]] PhysicsBody* AttachedBody() const;
    // Takes changed geometry, trigger flag or mesh into account.
    void Refresh();

    // The shape's own frame: the object's world position and rotation, moved by the
    // shape's centre (which scales with the object).
    [[nodiscard]] Vector3 WorldCenter() const;

    // Internal to the physics facility: the Bullet shape for the object's world scale.
    [[nodiscard]] virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const = 0;
    [[nodiscard]] virtual Vector3 LocalCenter() const noexcept { return Vector3{0}; }
    [[nodiscard]] uint64_t Version() const noexcept { return m_Version; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Changed() noexcept;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_World = nullptr;
    physics_detail::ShapeRecord* m_Record = nullptr;
    uint64_t m_Version = 0;
};

}  // namespace hb

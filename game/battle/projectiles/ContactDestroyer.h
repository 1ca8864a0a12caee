#pragma once
// Returns a projectile to its pool when it hits anything or falls below a height. A hit
// is acted on in the next step, after every other notice of the same contact reached the
// object (so the damage and splash of the hit are never lost to an early pooling).
#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class CollisionShape;

class ContactDestroyer : public Component {
public:
    float yDestroyPoint = -50;

    [[nodiscard]] bool isPending() const noexcept { return m_Pending; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnCollided(const Collision& collision) override;

private:
    void ReturnToPool();

    Ref<CollisionShape> m_AttachedCollider;
    bool m_Pending = false;
};

}  // namespace hb

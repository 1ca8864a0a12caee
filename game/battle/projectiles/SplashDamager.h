#pragma once
// Area damage when its body hits anything: every collision shape within `attackRange`
// that belongs to a target takes `damageAmount` (a target with several shapes in range
// is hit once per shape). All splash damagers share one fixed buffer of 64 shapes:
// shapes beyond the 64th are ignored and a splash never allocates.
#include <array>

#include "engine/base/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/health/IAlignmentProvider.h"

namespace hb {

class CollisionShape;

class SplashDamager : public Component {
public:
    static constexpr size_t k_BufferSize = 64;

    float attackRange = 0.6f;
    float damageAmount = 0;
    LayerMask mask = k_AllLayers;
    SerializableIAlignmentProvider alignment;

    [[nodiscard]] float damage() const noexcept { return damageAmount; }
    [[nodiscard]] IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }
    // The splash at the current position; also what a collision does.
    void Explode();

protected:
    void OnEnable() override;
    void OnCollided(const Collision& collision) override;

private:
    static std::array<CollisionShape*, k_BufferSize> s_Buffer;
    // One splash per flight: the first contact of a step may be followed by others.
    bool m_Exploded = false;
};

}  // namespace hb

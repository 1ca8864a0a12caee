#pragma once
// The shapes a projectile passes through for now (scenery right after launch, the tower
// that fires it): every pair switched off is switched on again by Restore, which the
// projectile calls before it is fired anew and when it goes back to its pool.
#include <span>
#include <vector>

#include "engine/base/Ref.h"

namespace hb {

class CollisionShape;
class SceneObject;

class IgnoredCollisions {
public:
    // The projectile's own shapes; room for a few others, so a shot in play grows nothing.
    void Collect(const SceneObject& projectile);
    // Stops the projectile colliding with each of `others` (one already ignored is skipped).
    void Add(std::span<const Ref<CollisionShape>> others);
    void Restore();
    [[nodiscard]] bool empty() const noexcept { return m_Others.empty(); }

private:
    void Set(CollisionShape& other, bool ignore) const;

    std::vector<Ref<CollisionShape>> m_Own;
    std::vector<Ref<CollisionShape>> m_Others;
};

}  // namespace hb

/*
 * Keeps two lists, own shapes and ignored others, and switches every pair between them; Add
 * records what it switched off so that Restore can switch the same pairs on again.
 */
#include "game/battle/projectiles/IgnoredCollisions.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/Physics.h"

namespace hb {

// Must run before Add: with no own shapes, Add would record others without switching any pair off,
// and a later Add would skip them as known.
void IgnoredCollisions::Collect(const SceneObject& projectile) {
    m_Own.clear();
    for (CollisionShape* shape : projectile.GetComponentsInChildren<CollisionShape>(true)) m_Own.emplace_back(shape);
    m_Others.reserve(8);
}

void IgnoredCollisions::Add(std::span<const Ref<CollisionShape>> others) {
    for (const Ref<CollisionShape>& entry : others) {
        CollisionShape* other = entry.Get();
        if (!other || std::find(m_Others.begin(), m_Others.end(), entry) != m_Others.end()) continue;
        Set(*other, true);
        m_Others.push_back(entry);
    }
}

void IgnoredCollisions::Restore() {
    for (const Ref<CollisionShape>& entry : m_Others)
        if (CollisionShape* other = entry.Get()) Set(*other, false);
    m_Others.clear();
}

void IgnoredCollisions::Set(CollisionShape& other, bool ignore) const {
    for (const Ref<CollisionShape>& entry : m_Own)
        if (CollisionShape* mine = entry.Get()) Physics::IgnoreCollision(*mine, other, ignore);
}

}  // namespace hb

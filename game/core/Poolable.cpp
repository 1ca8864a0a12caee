/*
 * Spawns and retires objects through the scene's PoolManager when there is one, and by plain
 * copying and destroying otherwise. The weak `pool` link that GetPoolable sets on each copy
 * decides which way it leaves.
 */
#include "game/core/Poolable.h"

#include "engine/base/Errors.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/PoolManager.h"

namespace hb {

HB_REGISTER(Poolable) {
    type.Base<Component>();
    type.Field("initialPoolCapacity", &Poolable::initialPoolCapacity);
}

void Poolable::Repool() {
    if (!PoolManager::instanceExists()) throw InvalidOperationError("Cannot repool '" + ToString() + "' without a pool manager");
    Owner().SetParent(&PoolManager::instance()->Owner(), false);
    // The locked pointer keeps the pool alive until Return is done.
    std::shared_ptr<Pool<Poolable*>> from = pool.lock();
    if (!from) throw InvalidOperationError("Cannot repool '" + ToString() + "': its pool is gone");
    from->Return(this);
}

void Poolable::TryPool(SceneObject& object) {
    // An expired link means that no pool handed the object out or that its pool is gone; both end
    // in Destroy.
    if (PoolManager::instanceExists())
        if (Poolable* poolable = PoolManager::instance()->PoolableOf(object); poolable && !poolable->pool.expired()) {
            poolable->Repool();
            return;
        }
    Engine::Current().Destroy(&object);
}

SceneObject& Poolable::TryGetPoolable(const SceneObject& templateObject) {
    if (PoolManager::instanceExists())
        if (Poolable* poolable = PoolManager::instance()->PoolableOf(templateObject))
            return PoolManager::instance()->GetPoolable(*poolable)->Owner();
    return CopyOf(templateObject);
}

}  // namespace hb

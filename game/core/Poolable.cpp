/*
 * Turns spawning and disposal into pool traffic when a pool manager exists, and into plain copying
 * and destroying when it does not. TryGetPoolable hands out an object, TryPool takes it back, and
 * Repool makes the return through the weak pool pointer that PoolManager::GetPoolable set on the
 * copy.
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
    std::shared_ptr<Pool<Poolable*>> from = pool.lock();
    if (!from) throw InvalidOperationError("Cannot repool '" + ToString() + "': its pool is gone");
    from->Return(this);
}

void Poolable::TryPool(SceneObject& object) {
    Poolable* poolable = object.GetComponent<Poolable>();
    // An object whose pool pointer is empty or expired is destroyed instead, because Repool would
    // throw for it.
    if (poolable && !poolable->pool.expired() && PoolManager::instanceExists()) poolable->Repool();
    else Engine::Current().Destroy(&object);
}

SceneObject& Poolable::TryGetPoolable(const SceneObject& templateObject) {
    Poolable* poolable = templateObject.GetComponent<Poolable>();
    if (poolable && PoolManager::instanceExists()) return PoolManager::instance()->GetPoolable(*poolable)->Owner();
    return CopyOf(templateObject);
}

}  // namespace hb

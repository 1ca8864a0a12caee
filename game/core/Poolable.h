#pragma once
// Marks a template as poolable and gives every spawner its two calls: obtain a copy
// (pooled when a pool manager exists, freshly made otherwise) and get rid of it
// (returned to its pool when it came from one, destroyed otherwise). The same spawner
// code therefore works with and without a pool manager in the scene.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/base/Component.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Reflect.h"
#include "game/core/Pool.h"

namespace hb {

class Poolable : public Component {
    HB_REFLECT(Poolable)

public:
    int32_t initialPoolCapacity = 10;  // copies made when this template's pool is created
    // The pool that handed this copy out; empty for a copy that did not come from a pool.
    std::weak_ptr<Pool<Poolable*>> pool;

    static void TryPool(SceneObject& object);
    static SceneObject& TryGetPoolable(const SceneObject& templateObject);
    // The obtained object's component of type T, or null when it has none.
    template <typename T>
        requires std::is_base_of_v<Component, T>
    static T* TryGetPoolable(const SceneObject& templateObject) {
        return TryGetPoolable(templateObject).GetComponent<T>();
    }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    static T* TryGetPoolable(const T& templateComponent) {
        return TryGetPoolable<T>(templateComponent.Owner());
    }

protected:
    // Back under the pool manager's object (local placement kept) and into its pool.
    // Needs a pool manager.
    virtual void Repool();
};

}  // namespace hb

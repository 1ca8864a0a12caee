#pragma once
// What a track's binding means to a track kind: the bound object itself when it is of the
// wanted type; for a component type, that component on the bound object (or on the object
// of a bound component); for SceneObject, the object a bound component sits on.
#include <type_traits>

#include "engine/base/SceneObject.h"

namespace hb {

template <typename T>
[[nodiscard]] T* BindingAs(Object* bound) {
    if (!bound) return nullptr;
    if (auto* exact = dynamic_cast<T*>(bound)) return exact;
    if constexpr (std::is_base_of_v<Component, T>) {
        auto* object = dynamic_cast<SceneObject*>(bound);
        if (!object)
            if (auto* component = dynamic_cast<Component*>(bound)) object = &component->Owner();
        return object ? object->GetComponent<T>() : nullptr;
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        auto* component = dynamic_cast<Component*>(bound);
        return component ? &component->Owner() : nullptr;
    } else {
        return nullptr;
    }
}

}  // namespace hb

#pragma once
// Copies of objects and templates: the whole hierarchy with every registered field of
// every component. References that point inside the copied hierarchy are remapped to
// the copy; references to anything else are kept. The copy lands under `parent`, or at
// the root of the active scene, and is activated only once all of it exists, so its
// creation steps see every reference in place. Copies of a template prototype take the
// active flag the template was authored with.
#include <type_traits>

#include "engine/base/Assert.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Reflect.h"

namespace hb {

// An invalid-operation error, before anything is made, when a component of the
// hierarchy has no registered type (its fields could not be copied).
SceneObject& CopyOf(const SceneObject& original, SceneObject* parent = nullptr);

namespace detail {
SceneObject& CopyHierarchy(const SceneObject& original, SceneObject* parent, CopyContext& ctx);
}

// Copies the component's whole object and answers the copy's counterpart of `component`.
template <typename T>
    requires std::is_base_of_v<Component, T>
T& CopyOf(const T& component, SceneObject* parent = nullptr) {
    CopyContext ctx;
    detail::CopyHierarchy(component.Owner(), parent, ctx);
    T* copy = dynamic_cast<T*>(ctx.Remap(const_cast<T*>(&component)));
    HB_ASSERT(copy && copy != &component, "every component of a copied hierarchy has its counterpart in the copy");
    return *copy;
}

}  // namespace hb

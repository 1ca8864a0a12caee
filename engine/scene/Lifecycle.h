#pragma once
// The engine's bookkeeping of creation, enabling, disabling and destruction. Internal to
// engine/base and engine/scene.
#include <string_view>

namespace hb {

class Component;
class SceneObject;

struct Lifecycle {
    // `object` has just become active in its hierarchy (or was created so).
    static void Activate(SceneObject& object);
    // `object` has just stopped being active in its hierarchy.
    static void Deactivate(SceneObject& object);
    static void CreateAndEnable(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    // Ends the object now: liveness off, destruction steps, freed.
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);
    static void Invoke(Component& component, void (Component::*step)(), std::string_view stepName);
};

}  // namespace hb

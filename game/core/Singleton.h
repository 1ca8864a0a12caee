#pragma once
// One live instance per manager class, reached through the class itself. A second object
// created while one is registered removes its whole scene object at the end of the frame
// and never takes the slot.
#include "engine/base/Component.h"

namespace hb {

namespace singleton_detail {
// Out of line, so that a manager's header does not bring the engine and the scene object
// into everything that includes it.
void DestroyObjectOf(Component& duplicate);
void KeepObjectAcrossScenes(Component& component);
}  // namespace singleton_detail

template <typename T>
class Singleton : public Component {
public:
    // The registered object, or null. It creates nothing and searches nothing.
    [[nodiscard]] static T* instance() noexcept { return s_Instance; }
    // Registered and not yet destroyed by the engine.
    [[nodiscard]] static bool instanceExists() noexcept { return s_Instance && s_Instance->IsAlive(); }

protected:
    void OnCreate() override {
        if (instanceExists()) {
            singleton_detail::DestroyObjectOf(*this);
            return;
        }
        s_Instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (s_Instance == static_cast<T*>(this)) s_Instance = nullptr;
    }

private:
    static inline T* s_Instance = nullptr;
};

// A singleton whose object, once created, survives every later scene change.
template <typename T>
class PersistentSingleton : public Singleton<T> {
protected:
    void OnCreate() override {
        Singleton<T>::OnCreate();
        // Also for a duplicate: it is destroyed all the same at the end of the frame.
        singleton_detail::KeepObjectAcrossScenes(*this);
    }
};

}  // namespace hb

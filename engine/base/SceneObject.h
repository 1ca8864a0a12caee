#pragma once
// An object in a scene: a name, an active flag, a place in a hierarchy and a list of
// components, the first of which is always its Transform.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/SceneRoots.h"

namespace hb {

class Scene;
class Transform;

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string objectName = "Object");
    ~SceneObject() override;

    [[nodiscard]] Transform& GetTransform() const noexcept { return *m_Transform; }
    [[nodiscard]] Scene* GetScene() const noexcept { return m_Home ? m_Home->OwnerScene() : nullptr; }

    // Activation: an object is active in its hierarchy when it and all its parents are
    // active and it is not being destroyed. Switching changes the enable notices at once.
    // The hierarchy's answer is kept up to date on every change, so reading it is constant
    // time however deep the object sits.
    void SetActive(bool active);
    [[nodiscard]] bool ActiveSelf() const noexcept { return m_ActiveSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const noexcept { return m_ActiveInHierarchy; }
    [[nodiscard]] bool IsPendingDestroy() const noexcept { return m_PendingDestroy; }

    int layer = 0;  // 0..31, used by physics and cameras
    std::string tag;

    // Hierarchy. Children are owned by their parent, roots by their scene.
    [[nodiscard]] SceneObject* Parent() const noexcept { return m_Parent; }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Children() const noexcept { return m_Children; }
    [[nodiscard]] int ChildCount() const noexcept { return static_cast<int>(m_Children.size()); }
    [[nodiscard]] SceneObject* Child(int index) const;
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this object under `parent` (nullptr: to the root of its scene).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Room for `count` children in all, so adopting that many allocates nothing (a pool
    // makes room on its copies for what gets attached to them while they are out).
    void ReserveChildren(int count);
    // A new, active child with a Transform at the parent's origin.
    SceneObject& CreateChild(std::string childName);
    // A descendant by slash-separated names ("Body/Head"), or nullptr.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    [[nodiscard]] bool IsDescendantOf(const SceneObject& ancestor) const;
    [[nodiscard]] SceneObject& Root();

    // Components. Adding to an active object creates and enables the component at once.
    template <typename T, typename... CtorArgs>
    T& AddComponent(CtorArgs&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<CtorArgs>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    // Room for `count` components in all, so adding that many allocates nothing.
    void ReserveComponents(int count);
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return m_Components; }

    // Lookups by type; base classes count. Components being destroyed are skipped.
    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : m_Components)
            if (!c->m_PendingDestroy)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (!c->m_PendingDestroy)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only on request.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (const auto& child : m_Children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents up to the root.
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_Parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class SceneRoots;
    friend struct Lifecycle;

    void SetHomeRecursive(SceneRoots* home);
    // Recomputes the hierarchy's answer here and, where it changed, below.
    void RefreshActivity() noexcept;
    // The list that owns this object: its parent's children or its scene's roots.
    [[nodiscard]] std::vector<std::unique_ptr<SceneObject>>* OwningList() const noexcept;

    Transform* m_Transform = nullptr;
    SceneRoots* m_Home = nullptr;
    SceneObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_PendingDestroy = false;
    bool m_ActiveInHierarchy = true;
    uint32_t m_HeldActivationPass = 0;  // the last held activation that reached this object
};

template <typename T>
T* Component::GetComponent() const {
    return m_Owner->GetComponent<T>();
}

}  // namespace hb

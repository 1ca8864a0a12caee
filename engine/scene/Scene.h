#pragma once
// A loaded scene: owns its root objects and everything under them.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/SceneObject.h"
#include "engine/base/SceneRoots.h"

namespace hb {

class Scene final : public SceneRoots {
public:
    Scene(std::string sceneName, int buildIndex);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }
    [[nodiscard]] int BuildIndex() const noexcept { return m_BuildIndex; }
    [[nodiscard]] bool IsLoaded() const noexcept { return m_Loaded; }

    // A new, active root object.
    SceneObject& CreateObject(std::string objectName);
    // A root object by name, or a descendant by a slash-separated path.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;

    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : m_Roots) root->GetComponentsInChildren(out, includeInactive);
    }

    // Engine-side data that lives and dies with the scene (its physics world, its
    // navigation mesh), keyed by the facility that owns it.
    struct Extension {
        virtual ~Extension() = default;
    };
    template <typename T>
    T* GetExtension() const {
        for (const auto& e : m_Extensions)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    template <typename T>
    T& GetOrAddExtension() {
        if (auto* t = GetExtension<T>()) return *t;
        auto ext = std::make_unique<T>();
        T& ref = *ext;
        m_Extensions.push_back(std::move(ext));
        return ref;
    }

private:
    std::string m_Name;
    int m_BuildIndex;
    bool m_Loaded = true;
    std::vector<std::unique_ptr<Extension>> m_Extensions;
};

}  // namespace hb

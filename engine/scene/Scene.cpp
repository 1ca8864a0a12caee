/*
 * Holds a scene's roots and extensions, and looks objects up by path.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Lifecycle.h"

namespace hb {

Scene::Scene(std::string sceneName, int buildIndex)
    : SceneRoots(this), m_Name(std::move(sceneName)), m_BuildIndex(buildIndex) {}

Scene::~Scene() {
    // Roots go first, so the extensions still exist while the objects are being destroyed.
    m_Roots.clear();
    m_Extensions.clear();
}

SceneObject& Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<SceneObject>(std::move(objectName));
    SceneObject& ref = *object;
    AdoptRoot(std::move(object));
    Lifecycle::Activate(ref);
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : m_Roots) {
        if (root->name != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // "A/B" looks for B under each root named A, so a miss under one root moves on to the next
        // root of that name.
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace hb

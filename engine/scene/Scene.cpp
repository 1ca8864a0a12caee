#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"

namespace hb {

Scene::Scene(std::string sceneName, int buildIndex) : m_Name(std::move(sceneName)), m_BuildIndex(buildIndex) {}

Scene::~Scene() {
    m_Roots.clear();
    m_Extensions.clear();
}

SceneObject& Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<SceneObject>(std::move(objectName));
    SceneObject& ref = *object;
    object->m_Scene = this;
    m_Roots.push_back(std::move(object));
    Lifecycle::Activate(ref);
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : m_Roots) {
        if (root->name != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& root) {
    // From the back: unloading takes the newest roots first, which makes it linear.
    auto it = std::find_if(m_Roots.rbegin(), m_Roots.rend(), [&](auto& p) { return p.get() == &root; });
    if (it == m_Roots.rend()) return nullptr;
    auto out = std::move(*it);
    m_Roots.erase(std::next(it).base());
    return out;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->SetSceneRecursive(this);
    root->m_Parent = nullptr;
    m_Roots.push_back(std::move(root));
}

}  // namespace hb

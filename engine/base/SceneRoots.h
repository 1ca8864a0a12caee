#pragma once
// The owner of a list of root objects: the base of a scene. It lives in this layer so that
// objects can move between parents and roots without knowing what a scene is.
#include <memory>
#include <vector>

namespace hb {

class Scene;
class SceneObject;

class SceneRoots {
public:
    explicit SceneRoots(Scene* scene) noexcept : m_Scene(scene) {}
    virtual ~SceneRoots();
    SceneRoots(const SceneRoots&) = delete;
    SceneRoots& operator=(const SceneRoots&) = delete;

    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Roots() const noexcept { return m_Roots; }
    // The scene these roots belong to.
    [[nodiscard]] Scene* OwnerScene() const noexcept { return m_Scene; }

protected:
    friend class SceneObject;
    friend struct Lifecycle;

    // Searched from the back: unloading and destruction take the newest roots first.
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& root);
    void AdoptRoot(std::unique_ptr<SceneObject> root);

    std::vector<std::unique_ptr<SceneObject>> m_Roots;

private:
    Scene* m_Scene;
};

}  // namespace hb

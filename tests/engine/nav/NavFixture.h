#pragma once
// A headless engine with navigation installed, and builders for the small scenes the
// navigation tests walk on: a flat floor, walls, strips of area, agents and obstacles.
#include <functional>
#include <string>

#include "engine/base/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {

    // A walkable (or other) box of `size` whose top face is at `position.y + size.y / 2`.
inline SceneObject& Block(Scene& scene, const std::string& name, Vector3 position, Vector3 size,
                          NavArea area = NavArea::Walkable) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxShape>().size = size;
    o.AddComponent<NavMeshSource>().area = area;
    return o;
}
// A floor of `width` x `depth` metres centred on the origin, its top at y = 0.
inline SceneObject& Floor(Scene& scene, float width = 20, float depth = 20) {
    return Block(scene, "Floor", {0, -0.25f, 0}, {width, 0.5f, depth});
}
inline NavMeshSettings& Settings(Scene& scene) {
    return scene.CreateObject("Navigation").AddComponent<NavMeshSettings>();
}

class NavFixture : public EngineFixture {
protected:
    NavFixture() { InstallNavigation(engine); }

    // Loads a scene made by `build` (its mesh is built as it loads).
    void LoadScene(const std::function<void(Scene&)>& build, const std::string& sceneName = "NavTest") {
        engine.Scenes().RegisterScene(sceneName, build);
        ASSERT_TRUE(engine.Scenes().LoadSceneImmediately(sceneName));
    }

    PathAgent& Agent(const std::string& name, Vector3 position) {
        SceneObject& o = Create(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<PathAgent>();
    }
    NavMeshObstacle& Obstacle(const std::string& name, Vector3 position, Vector3 size,
                              NavObstacleShape shape = NavObstacleShape::Box, float headingDegrees = 0) {
        SceneObject& o = Create(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles({0, headingDegrees, 0});
        auto& obstacle = o.AddComponent<NavMeshObstacle>();
        obstacle.shape = shape;
        obstacle.size = size;
        obstacle.SetEnabled(false);
        obstacle.SetEnabled(true);
        return obstacle;
    }

    NavMeshWorld& World() { return NavMesh::World(); }
    // Steps until the tile cache has nothing left to do (a few frames at most).
    void StepUntilUpToDate(int limit = 100) {
        for (int i = 0; i < limit && !World().IsUpToDate(); ++i) Step();
        ASSERT_TRUE(World().IsUpToDate());
    }
    // Steps until `done` holds, at most `limit` frames; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    static Vector3 Position(const Component& c) { return c.GetTransform().Position(); }
    static float FlatDistance(Vector3 a, Vector3 b) { return glm::length(Vector2{a.x - b.x, a.z - b.z}); }
};

}  // namespace hb::test

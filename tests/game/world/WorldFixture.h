#pragma once
// A headless world with physics, a player character and small builders for the world
// feedback tests.
#include <string>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/Physics.h"
#include "game/world/PlayerCharacter.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {

class WorldFixture : public EngineFixture {
protected:
    WorldFixture() { InstallPhysics(engine); }

    PlayerCharacter& Player(Vector3 position) {
        SceneObject& o = Create("Player");
        o.GetTransform().SetPosition(position);
        return o.AddComponent<PlayerCharacter>();
    }
    BoxShape& Wall(const std::string& wallName, Vector3 position, Vector3 size, int layer = 0) {
        SceneObject& o = Create(wallName);
        o.layer = layer;
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxShape>();
        box.SetSize(size);
        return box;
    }
    // Two triangles over x, z in [-10, 10] at height 0, the one at negative x (x + z < 0)
    // painted dusty (alpha 0), the other grass (alpha 1).
    MeshShape& PaintedFloor() {
        SceneObject& o = Create("Floor");
        auto& mesh = o.AddComponent<MeshShape>();
        const Color dust{0.8f, 0.7f, 0.5f, 0};
        const Color grass{0.4f, 0.7f, 0.3f, 1};
        mesh.SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}, {10, 0, 10}}, {0, 1, 2, 2, 1, 3},
                     {dust, dust, dust, grass});
        return mesh;
    }
};

}  // namespace hb::test

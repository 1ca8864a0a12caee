#pragma once
// A battle scene of the game's own content, loaded headless with navigation and physics,
// with helpers to find its pieces and to run it frame by frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/nodes/Node.h"
#include "game/battle/level/PlayerHomeBase.h"
#include "game/battle/waves/WaveManager.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {

class BattleSceneFixture : public EngineFixture {
protected:
    BattleSceneFixture() {
        InstallNavigation(engine);
        InstallPhysics(engine);
        InstallContent(engine, HB_SOURCE_DIR "/content");
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.Scenes().LoadSceneImmediately(scene));
        level = LevelManager::instance();
        ASSERT_NE(level, nullptr);
    }
    // The component of type T on the object at `path` ("Bases/Stable") of the scene.
    template <typename T>
    T* Find(const std::string& path) {
        for (const auto& root : ActiveScene().Roots()) {
            if (path == root->name) return root->template GetComponent<T>();
            if (path.rfind(root->name + "/", 0) == 0)
                if (SceneObject* o = root->Find(path.substr(root->name.size() + 1))) return o->template GetComponent<T>();
        }
        return nullptr;
    }
    // Every enemy on the field now.
    std::vector<Agent*> LiveAgents() {
        std::vector<Agent*> out;
        for (Agent* a : engine.FindComponents<Agent>())
            if (a->IsActiveAndEnabled()) out.push_back(a);
        return out;
    }
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    LevelManager* level = nullptr;
};

}  // namespace hb::test

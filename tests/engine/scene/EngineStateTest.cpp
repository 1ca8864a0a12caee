/*
 * Checks that state reached through static calls, such as Screen, QualitySettings, LayerTable,
 * Physics and Random, belongs to the engine that is current. Constructing an Engine makes it
 * current, and ending it hands that place back to the one before. The first test changes one
 * engine, looks for defaults in a second and a third, and looks for the changes again in between.
 * The second test steps an older engine while a newer one lives, with a probe component reporting
 * which engine it ran in. The order in which engines are made and ended is therefore part of each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/display/Screen.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/Engine.h"

namespace hb {
namespace {

// What one engine changes in the screen, the quality level, the physics layer table,
// gravity and the ignored shape pairs stays with that engine.
struct Changes {
    // The static setters act on whichever engine is current, so this must be called while the
    // engine passed in is the current one. Each value differs from what ExpectDefaults looks for,
    // so a leak into another engine shows up.
    static void Make(Engine& engine) {
        Screen::SetSize(333, 222);
        Screen::SetTargetFrameRate(24);
        QualitySettings::SetLevel(0);
        LayerTable::SetName(8, "Horses");
        LayerTable::SetCollision(8, 9, false);
        Physics::SetGravity({0, -1, 0});
        engine.Scenes().RegisterScene("Empty", [](Scene&) {});
        engine.Scenes().LoadSceneImmediately("Empty");
        InstallPhysics(engine);
    }
};

// Reads the current engine through the same static calls. A layer name that was not set gives -1,
// and layers 8 and 9 collide until told otherwise.
void ExpectDefaults() {
    EXPECT_EQ(Screen::Width(), Screen::k_DefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::k_DefaultHeight);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::GetLevel(), QualitySettings::LevelCount() - 1);
    EXPECT_EQ(LayerTable::Layer("Horses"), -1);
    EXPECT_TRUE(LayerTable::Collides(8, 9));
    EXPECT_EQ(Physics::Gravity(), Physics::k_DefaultGravity);
}

TEST(EngineStateTest, EveryEngineStartsFromTheDefaultsAndKeepsItsOwnChanges) {
    Log::SetConsoleEnabled(false);
    auto first = std::make_unique<Engine>();
    Changes::Make(*first);
    SceneObject& a = first->CreateObject("A");
    auto& boxA = a.AddComponent<BoxShape>();
    SceneObject& b = first->CreateObject("B");
    auto& boxB = b.AddComponent<BoxShape>();
    // Both shapes belong to the first engine, and the ignored pair is recorded in its physics
    // world.
    Physics::IgnoreCollision(boxA, boxB);
    {
        Engine second;  // current while it lives
        SCOPED_TRACE("a second engine beside the first");
        ExpectDefaults();
        second.Scenes().RegisterScene("Empty", [](Scene&) {});
        second.Scenes().LoadSceneImmediately("Empty");
        InstallPhysics(second);
        // Asks the second engine's world about the first engine's shapes: the pair is ignored in
        // the first world and must be unknown here.
        EXPECT_FALSE(Physics::World().IsCollisionIgnored(boxA, boxB));
        Screen::SetSize(640, 480);
    }
    // The first engine is current again, with its changes untouched by the second.
    EXPECT_EQ(Screen::Width(), 333);
    EXPECT_EQ(QualitySettings::GetLevel(), 0);
    EXPECT_EQ(LayerTable::Layer("Horses"), 8);
    EXPECT_FALSE(LayerTable::Collides(8, 9));
    EXPECT_EQ(Physics::Gravity(), (Vector3{0, -1, 0}));
    EXPECT_TRUE(Physics::IsCollisionIgnored(boxA, boxB));
    // Ends the first engine before the third is made, so the third cannot pick up defaults or
    // changes from a living neighbour.
    first.reset();

    Engine third;
    SCOPED_TRACE("an engine made after the first ended");
    ExpectDefaults();
    Log::SetConsoleEnabled(true);
}

// Records, each frame, which engine its steps run in and what the shared generator draws.
class WhereAmI : public Component {
public:
    Engine* engine = nullptr;
    float draw = 0;

protected:
    void OnFrame() override {
        engine = Engine::CurrentOrNull();
        // The draw moves the current engine's generator on by one, so the value tells which seed
        // was in use and how many draws came before.
        draw = Random::Range(0.0f, 1.0f);
    }
};

// The reference engine has the same seed of 7 and takes the same single step, so its draw is what
// the first engine must produce when nothing disturbs it. Had the step used the second engine's
// generator, the value would come from seed 99.
TEST(EngineStateTest, AnEngineSteppedWhileANewerOneLivesRunsInItselfAndGivesTheNewerOneBack) {
    Log::SetConsoleEnabled(false);
    Engine first(EngineOptions{.seed = 7});
    first.Scenes().RegisterScene("Empty", [](Scene&) {});
    first.Scenes().LoadSceneImmediately("Empty");
    auto& mine = first.CreateObject("Probe").AddComponent<WhereAmI>();
    // Set while the first engine is current. The later check for the default width can then tell
    // the second engine's screen from this one.
    Screen::SetSize(333, 222);
    float alone = 0;
    {
        Engine reference(EngineOptions{.seed = 7});
        reference.Scenes().RegisterScene("Empty", [](Scene&) {});
        reference.Scenes().LoadSceneImmediately("Empty");
        auto& probe = reference.CreateObject("Probe").AddComponent<WhereAmI>();
        reference.Step(0.02f);
        alone = probe.draw;
    }
    Engine second(EngineOptions{.seed = 99});
    first.Step(0.02f);
    EXPECT_EQ(mine.engine, &first);
    EXPECT_EQ(mine.draw, alone);                       // the first engine's own generator
    EXPECT_EQ(Screen::Width(), Screen::k_DefaultWidth);  // and the second is current again
    EXPECT_EQ(Engine::CurrentOrNull(), &second);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace hb

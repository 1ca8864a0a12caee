#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class Manager : public Singleton<Manager> {
public:
    int createdWork = 0;

protected:
    void OnCreate() override {
        Singleton<Manager>::OnCreate();
        ++createdWork;  // runs on a duplicate too, before it goes
    }
};

class Lasting : public PersistentSingleton<Lasting> {
public:
    int state = 0;
};

// Sits before the manager on its object, so its destruction step runs first: the engine
// has destroyed the manager by then, but the manager's own step has not cleared the slot.
class Probe : public Component {
public:
    bool* existed = nullptr;
    bool* slotSet = nullptr;

protected:
    void OnDestroy() override {
        *existed = Manager::instanceExists();
        *slotSet = Manager::instance() != nullptr;
    }
};

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, FirstCreatedIsTheInstanceAndDuplicateIsGoneAfterTheFrame) {
    auto& first = Create("first").AddComponent<Manager>();
    auto& dupObject = Create("dup");
    Ref<SceneObject> dup(&dupObject);
    auto& second = dupObject.AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &first);
    EXPECT_EQ(second.createdWork, 1);
    EXPECT_TRUE(dup);
    Step();
    EXPECT_FALSE(dup);
    EXPECT_EQ(Manager::instance(), &first);
    EXPECT_TRUE(Manager::instanceExists());
}

TEST_F(SingletonTest, DestroyingTheInstanceEmptiesTheSlot) {
    auto& obj = Create("m");
    obj.AddComponent<Manager>();
    engine.Destroy(&obj);
    EXPECT_TRUE(Manager::instanceExists());  // deferred: still alive during this frame
    Step();
    EXPECT_FALSE(Manager::instanceExists());
    EXPECT_EQ(Manager::instance(), nullptr);
}

TEST_F(SingletonTest, DestroyedInstanceIsAbsentBeforeItsDestructionStepClearsTheSlot) {
    bool existed = true, slotSet = false;
    auto& obj = Create("m");
    auto& probe = obj.AddComponent<Probe>();
    probe.existed = &existed;
    probe.slotSet = &slotSet;
    obj.AddComponent<Manager>();
    ASSERT_TRUE(Manager::instanceExists());
    engine.DestroyImmediately(&obj);
    EXPECT_FALSE(existed);
    EXPECT_TRUE(slotSet);
    EXPECT_EQ(Manager::instance(), nullptr);
}

TEST_F(SingletonTest, SceneWithoutManagerHasNoInstance) { EXPECT_FALSE(Manager::instanceExists()); }

TEST_F(SingletonTest, PersistentInstanceSurvivesAndLaterCopyRemovesItself) {
    engine.Scenes().RegisterScene("Next", [](Scene& s) { s.CreateObject("copy").AddComponent<Lasting>(); });
    auto& original = Create("original").AddComponent<Lasting>();
    original.state = 42;
    engine.Scenes().LoadScene("Next");
    Step();  // switch; the copy registers nothing and is destroyed at the end of the frame
    Step();
    EXPECT_EQ(Lasting::instance(), &original);
    EXPECT_EQ(Lasting::instance()->state, 42);
    EXPECT_EQ(engine.FindComponents<Lasting>().size(), 1u);
    EXPECT_EQ(ActiveScene().Find("copy"), nullptr);
}

}  // namespace
}  // namespace hb::test

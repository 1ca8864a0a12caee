// Destroying an object at once from inside its own creation step: the steps around it
// never touch freed memory (checked under the asan preset) and nothing else is skipped.
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/Trace.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

// Removes its whole object at once when created.
class SelfRemover : public Component {
protected:
    void OnCreate() override { Engine::Current().DestroyImmediately(&Owner()); }
};

// Removes only itself at once when created.
class ComponentSelfRemover : public Component {
protected:
    void OnCreate() override { Engine::Current().DestroyImmediately(this); }
};

// A long-lived manager of which the first copy survives scene changes and any later copy
// removes itself at once.
class KeptManager : public Component {
public:
    static inline KeptManager* s_Instance = nullptr;

protected:
    void OnCreate() override {
        if (s_Instance) {
            Engine::Current().DestroyImmediately(&Owner());
            return;
        }
        s_Instance = this;
        Engine::Current().KeepAcrossScenes(Owner());
    }
    void OnDestroy() override {
        if (s_Instance == this) s_Instance = nullptr;
    }
};

class DestroyDuringCreationTest : public EngineFixture {
protected:
    ~DestroyDuringCreationTest() override { KeptManager::s_Instance = nullptr; }
    TraceLog trace;
};

TEST_F(DestroyDuringCreationTest, AddedDirectlyToAnActiveObject) {
    auto& object = Create("Duplicate");
    AddTracer(object, trace, "a");
    Ref<SceneObject> ref(&object);
    object.AddComponent<SelfRemover>();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ActiveScene().Roots().empty());
    EXPECT_EQ(trace.lines, (Lines{"a:create", "a:enable", "a:disable", "a:destroy"}));
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DestroyDuringCreationTest, ActivatedWithComponentsAfterIt) {
    auto& parent = Create("Parent");
    parent.SetActive(false);
    auto& object = Create("Duplicate", &parent);
    Create("Sibling", &parent);
    AddTracer(object, trace, "before");
    object.AddComponent<SelfRemover>();
    AddTracer(object, trace, "after");
    AddTracer(*parent.Find("Sibling"), trace, "sibling");
    parent.SetActive(true);
    // Nothing of the removed object is created after the removal; its sibling is reached.
    EXPECT_EQ(trace.lines, (Lines{"before:create", "before:enable", "before:disable", "before:destroy",
                                  "sibling:create", "sibling:enable"}));
    EXPECT_EQ(parent.ChildCount(), 1);
}

TEST_F(DestroyDuringCreationTest, AComponentRemovingItselfSkipsNoNeighbour) {
    auto& object = Create("Holder");
    object.SetActive(false);
    object.AddComponent<ComponentSelfRemover>();
    AddTracer(object, trace, "next");
    object.SetActive(true);
    EXPECT_EQ(trace.lines, (Lines{"next:create", "next:enable"}));
    EXPECT_EQ(object.Components().size(), 2u);  // the Transform and the tracer
}

TEST_F(DestroyDuringCreationTest, CreatedByASecondLoadOfTheScene) {
    engine.Scenes().RegisterScene("Menu", [this](Scene& scene) {
        auto& manager = scene.CreateObject("Manager");
        manager.AddComponent<KeptManager>();
        AddTracer(manager, trace, "manager");
        AddTracer(scene.CreateObject("Title"), trace, "title");
    });
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Menu"));
    KeptManager* first = KeptManager::s_Instance;
    ASSERT_NE(first, nullptr);
    Step(2);
    trace.Clear();
    ASSERT_TRUE(engine.Scenes().LoadScene("Menu"));
    Step(2);
    EXPECT_EQ(KeptManager::s_Instance, first);
    EXPECT_EQ(engine.FindComponents<KeptManager>().size(), 1u);
    EXPECT_EQ(engine.Scenes().KeptScene().Roots().size(), 1u);
    ASSERT_NE(ActiveScene().Find("Title"), nullptr);
    EXPECT_EQ(ActiveScene().Find("Manager"), nullptr);
    // The old title goes, the new one arrives; the duplicate's tracer is never created.
    Lines changes;
    for (const auto& line : trace.lines)
        if (line.ends_with("create") || line.ends_with("able") || line.ends_with("destroy")) changes.push_back(line);
    EXPECT_EQ(changes, (Lines{"title:disable", "title:destroy", "title:create", "title:enable"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test

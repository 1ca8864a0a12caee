/*
 * Follows components in and out of the engine's lists of enabled graphics components. Enabling and
 * activating add a member; disabling, deactivating, destroying and unloading the scene take it
 * out. The tests read the lists directly or through `Camera::Main()`, whose answer changes as
 * cameras are disabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Trail.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsLists.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class GraphicsListsTest : public EngineFixture {
protected:
    template <typename T>
    std::vector<std::string> Names(EnabledList<T>& list) {
        std::vector<std::string> names;
        // Names come back in the order the list is walked, so comparisons with a vector check
        // order as well as membership.
        list.ForEach([&](T& member) { names.push_back(member.Owner().name); });
        return names;
    }
    // Taken once per test and kept across scene loads, so the lists must stay the same objects
    // while their members change.
    GraphicsLists& lists = GraphicsListsOf(engine);
};

TEST_F(GraphicsListsTest, ComponentsJoinOnEnableAndLeaveOnDisableOrDestruction) {
    SceneObject& a = Create("A");
    a.AddComponent<MeshRenderer>();
    SceneObject& b = Create("B");
    auto& rb = b.AddComponent<MeshRenderer>();
    SceneObject& c = Create("C");
    // Deactivated before the renderer is added, so C does not join until it is activated below.
    c.SetActive(false);
    c.AddComponent<MeshRenderer>();
    EXPECT_EQ(Names(lists.meshRenderers), (std::vector<std::string>{"A", "B"}));

    rb.SetEnabled(false);
    c.SetActive(true);
    EXPECT_EQ(Names(lists.meshRenderers), (std::vector<std::string>{"A", "C"}));
    // A is gone from the list straight after `Destroy`, before the next step has run.
    engine.Destroy(&a);
    EXPECT_EQ(Names(lists.meshRenderers), (std::vector<std::string>{"C"}));
    Step();
    engine.DestroyImmediately(&c);
    EXPECT_TRUE(Names(lists.meshRenderers).empty());
}

TEST_F(GraphicsListsTest, EveryDrawnKindHasItsList) {
    SceneObject& o = Create("All");
    o.AddComponent<Camera>();
    o.AddComponent<Light>();
    o.AddComponent<AmbientLight>();
    o.AddComponent<ParticleSystem>();
    o.AddComponent<Trail>();
    EXPECT_EQ(lists.cameras.Count(), 1u);
    EXPECT_EQ(lists.lights.Count(), 1u);
    EXPECT_EQ(lists.ambientLights.Count(), 1u);
    EXPECT_EQ(lists.particleSystems.Count(), 1u);
    EXPECT_EQ(lists.trails.Count(), 1u);
    o.SetActive(false);
    // Counts cannot be negative, so a sum of 0 means that all five lists are empty.
    EXPECT_EQ(lists.cameras.Count() + lists.lights.Count() + lists.ambientLights.Count() +
                  lists.particleSystems.Count() + lists.trails.Count(),
              0u);
}

TEST_F(GraphicsListsTest, TheMainCameraIsTheTaggedOneElseTheLowestDepthAmongEnabledCameras) {
    auto& far = Create("Far").AddComponent<Camera>();
    far.depth = 2;
    auto& near = Create("Near").AddComponent<Camera>();
    near.depth = -1;
    EXPECT_EQ(Camera::Main(), &near);
    SceneObject& tagged = Create("Tagged");
    tagged.tag = "MainCamera";
    auto& main = tagged.AddComponent<Camera>();
    // The highest depth of the three, so the tag alone can make this camera win over Near at -1.
    main.depth = 5;
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    // With the tagged camera and the lowest one both disabled, Far is the only one left, although
    // its depth is 2.
    near.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &far);
}

TEST_F(GraphicsListsTest, ListsSurviveAScenesUnloadEmpty) {
    engine.Scenes().RegisterScene("Lit", [](Scene& scene) {
        scene.CreateObject("Sun").AddComponent<Light>();
        scene.CreateObject("Camera").AddComponent<Camera>();
    });
    engine.Scenes().LoadSceneImmediately("Lit");
    EXPECT_EQ(lists.lights.Count(), 1u);
    // Loading another scene takes the light and the camera of "Lit" with it, and neither may
    // linger in a list.
    engine.Scenes().LoadSceneImmediately("Empty");
    EXPECT_EQ(lists.lights.Count(), 0u);
    EXPECT_EQ(lists.cameras.Count(), 0u);
}

}  // namespace
}  // namespace hb::test

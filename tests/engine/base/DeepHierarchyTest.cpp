// Activation of deep hierarchies reaches every level once; how fast is measured by
// Scene/ActivateNested in bench/engine_bench.cpp.
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// The counters are static and so shared by all instances, which lets a test total the calls over a
// whole chain.
class EnableCounter : public Component {
public:
    static inline int s_Creates = 0;
    static inline int s_Enables = 0;

protected:
    void OnCreate() override { ++s_Creates; }
    void OnEnable() override { ++s_Enables; }
};

constexpr int k_Depth = 2000;

// Hangs k_Depth levels below the given root, one child in each, and returns the deepest; the root
// itself gets no counter, so the expected totals are exactly k_Depth.
SceneObject& BuildChain(SceneObject& root) {
    SceneObject* at = &root;
    for (int i = 0; i < k_Depth; ++i) {
        at = &at->CreateChild("Level" + std::to_string(i));
        at->AddComponent<EnableCounter>();
    }
    return *at;
}

class DeepHierarchyTest : public EngineFixture {
protected:
    // Static counts outlive a test, so they start again from zero here.
    DeepHierarchyTest() { EnableCounter::s_Creates = EnableCounter::s_Enables = 0; }
};

TEST_F(DeepHierarchyTest, SwitchingTheRootReachesEveryLevelOnce) {
    auto& root = Create("Root");
    root.SetActive(false);
    SceneObject& leaf = BuildChain(root);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Components added under an inactive root are not created yet; that waits for the first
    // activation.
    EXPECT_EQ(EnableCounter::s_Creates, 0);
    root.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_EQ(EnableCounter::s_Creates, k_Depth);
    EXPECT_EQ(EnableCounter::s_Enables, k_Depth);
    leaf.Parent()->SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Detached from its inactive parent, the leaf becomes a root and is active again, which gives
    // the one extra enable below.
    leaf.SetParent(nullptr);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_EQ(EnableCounter::s_Enables, k_Depth + 1);
}

TEST_F(DeepHierarchyTest, ABuiltSceneActivatesEveryLevelOnce) {
    engine.Scenes().RegisterScene("Deep", [](Scene& scene) { BuildChain(scene.CreateObject("Root")); });
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Deep"));
    EXPECT_EQ(EnableCounter::s_Creates, k_Depth);
    EXPECT_EQ(EnableCounter::s_Enables, k_Depth);
}

}  // namespace
}  // namespace hb::test

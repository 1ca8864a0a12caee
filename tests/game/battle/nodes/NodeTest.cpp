// Node graphs: fixed rotations, weighted random choices, ends of paths and target areas.
#include "engine/base/Transform.h"
#include "game/battle/nodes/Node.h"

#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "game/battle/nodes/NodeSelector.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// The fixture builds small node graphs: MakeNode places a node on its own object, and Link
// attaches a selector to it that already knows its targets. The tests then ask the node, not the
// selector, for the next node, so they also cover the way a node hands the choice to the selector
// on its object. The area tests ask a node for a point, with and without an area mesh.
class NodeTest : public EngineFixture {
protected:
    Node& MakeNode(const std::string& nodeName, Vector3 at = Vector3{0}) {
        SceneObject& o = Create(nodeName);
        o.GetTransform().SetPosition(at);
        return o.AddComponent<Node>();
    }
    template <typename Selector>
    Selector& Link(Node& from, std::initializer_list<Node*> to) {
        // Linked nodes are authored before the selector is created.
        auto selector = std::make_unique<Selector>();
        for (Node* n : to) selector->linkedNodes.emplace_back(n);
        // Ownership moves to the node's object. The cast gives the component its concrete type
        // back, which holds because it was made as a Selector above.
        return static_cast<Selector&>(from.Owner().AddComponent(std::move(selector)));
    }
};

TEST_F(NodeTest, ANodeWithoutASelectorEndsThePath) { EXPECT_EQ(MakeNode("End").GetNextNode(), nullptr); }

TEST_F(NodeTest, AFixedSelectorStartsAtTheSecondNodeAndWrapsAround) {
    Node& fork = MakeNode("Fork");
    Node& a = MakeNode("A");
    Node& b = MakeNode("B");
    Node& c = MakeNode("C");
    Link<FixedNodeSelector>(fork, {&a, &b, &c});
    std::vector<Node*> got;
    for (int i = 0; i < 5; ++i) got.push_back(fork.GetNextNode());
    // The indices run 1, 2, 0, 1, 2: five calls on three nodes pass the end once and show that the
    // first node gets its turn after the wrap.
    EXPECT_EQ(got, (std::vector<Node*>{&b, &c, &a, &b, &c}));
}

TEST_F(NodeTest, AFixedSelectorWithOneNodeAlwaysSendsThereAndWithNoneEndsThePath) {
    Node& single = MakeNode("Single");
    Node& a = MakeNode("A");
    Link<FixedNodeSelector>(single, {&a});
    EXPECT_EQ(single.GetNextNode(), &a);
    EXPECT_EQ(single.GetNextNode(), &a);
    Node& none = MakeNode("None");
    Link<FixedNodeSelector>(none, {});
    EXPECT_EQ(none.GetNextNode(), nullptr);
}

TEST_F(NodeTest, ARandomSelectorPicksInProportionToTheWeights) {
    Node& fork = MakeNode("Fork");
    Node& light = MakeNode("Light");
    Node& heavy = MakeNode("Heavy");
    // Weights are set before Link, so a total taken when the selector is attached already counts
    // them: 1 + 3 = 4.
    light.weight = 1;
    heavy.weight = 3;
    auto& selector = Link<RandomNodeSelector>(fork, {&light, &heavy});
    EXPECT_EQ(selector.TotalLinkedNodeWeights(), 4);
    Random::InitState(7);
    int toLight = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) toLight += fork.GetNextNode() == &light;
    // The light node's share is 1 / 4 = 0.25. Over 4000 draws the standard deviation is about
    // 0.007, so 0.03 leaves over four of them.
    EXPECT_NEAR(toLight / double(draws), 0.25, 0.03);
}

TEST_F(NodeTest, ARandomSelectorNeverPicksANodeOfWeightZero) {
    Node& fork = MakeNode("Fork");
    Node& never = MakeNode("Never");
    Node& always = MakeNode("Always");
    never.weight = 0;
    always.weight = 5;
    Link<RandomNodeSelector>(fork, {&never, &always});
    // No seed is set, since a node without weight must stay unpicked whatever the random state is.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(fork.GetNextNode(), &always);
}

TEST_F(NodeTest, ARandomSelectorWithoutWeightFailsWithTheWeightedSelectionsError) {
    Node& fork = MakeNode("Fork");
    // With no nodes the weights sum to 0. Unlike the fixed selector, which returns null for an
    // empty list, the random one throws.
    Link<RandomNodeSelector>(fork, {});
    try {
        (void)fork.GetNextNode();
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "WeightSum should be a positive value");
    }
}

TEST_F(NodeTest, ANodeWithoutAnAreaSendsEveryAgentToItsOwnPosition) {
    Node& node = MakeNode("Plain", Vector3{3, 1, -2});
    EXPECT_EQ(node.GetRandomPointInNodeArea(), Vector3(3, 1, -2));
}

TEST_F(NodeTest, AnAreaPointIsTakenInTheAreasWorldPlacement) {
    Node& node = MakeNode("Wide", Vector3{10, 0, 0});
    auto& area = node.Owner().AddComponent<AreaMeshCreator>();
    // The two triangles share a diagonal and form a square from 0 to 2 on x and z, each with an
    // area of 2.
    area.meshObject.triangles = {Triangle(Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{0, 0, 2}),
                                 Triangle(Vector3{2, 0, 0}, Vector3{2, 0, 2}, Vector3{0, 0, 2})};
    // The total is a field of its own, so it is filled in after the triangles are assigned; here
    // it is 2 + 2 = 4.
    area.meshObject.completeArea = area.meshObject.SumOfAreas();
    // The area sits on the node's object, so this scales the square about x = 10. The local corner
    // (2, 0, 2) lands at (14, 0, 4), which gives the bounds checked below.
    area.GetTransform().SetLocalScale(Vector3{2, 1, 2});
    node.areaMesh = &area;
    for (int i = 0; i < 100; ++i) {
        const Vector3 p = node.GetRandomPointInNodeArea();
        ASSERT_GE(p.x, 10.0f);
        ASSERT_LE(p.x, 14.0f);
        ASSERT_GE(p.z, 0.0f);
        ASSERT_LE(p.z, 4.0f);
        ASSERT_FLOAT_EQ(p.y, 0.0f);
    }
}

}  // namespace
}  // namespace hb::test

/*
 * Supplies the next node either by stepping an index kept in the component or by a weighted draw
 * over a sum taken at creation.
 */
#include "game/battle/nodes/NodeSelector.h"

#include "engine/content/TypeRegistry.h"
#include "game/battle/nodes/Node.h"
#include "game/core/IListExtensions.h"

namespace hb {

HB_REGISTER(NodeSelector) {
    type.Base<Component>();
    type.Field("linkedNodes", &NodeSelector::linkedNodes);
}
HB_REGISTER(FixedNodeSelector) { type.Base<NodeSelector>(); }
HB_REGISTER(RandomNodeSelector) { type.Base<NodeSelector>(); }

namespace {
// An empty reference weighs 0, both in the sum and in the draw, so the two agree.
int32_t WeightOf(const Ref<Node>& node) {
    const Node* n = node.Get();
    return n ? n->weight : 0;
}
}  // namespace

Node* FixedNodeSelector::GetNextNode() {
    if (linkedNodes.empty()) return nullptr;
    // With three linked nodes, successive calls return entries 1, 2, 0, whichever agent asks.
    IListExtensions::Next(linkedNodes, m_NodeIndex, true);
    return linkedNodes[static_cast<size_t>(m_NodeIndex)].Get();
}

// Has to run before the first draw, because the sum is 0 until then.
void RandomNodeSelector::OnCreate() { m_WeightSum = TotalLinkedNodeWeights(); }

int32_t RandomNodeSelector::TotalLinkedNodeWeights() const {
    int32_t sum = 0;
    for (const Ref<Node>& node : linkedNodes) sum += WeightOf(node);
    return sum;
}

Node* RandomNodeSelector::GetNextNode() {
    return IListExtensions::WeightedSelection(linkedNodes, m_WeightSum, WeightOf).Get();
}

}  // namespace hb

#pragma once
// Chooses a node's successor among its linked nodes: in a fixed rotation shared by every
// agent that passes, or at random by the nodes' weights.
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class Node;

class NodeSelector : public Component {
public:
    std::vector<Ref<Node>> linkedNodes;

    [[nodiscard]] virtual Node* GetNextNode() = 0;
};

class FixedNodeSelector : public NodeSelector {

public:
    // Steps before it reads: the first agent goes to the second linked node.
    [[nodiscard]] Node* GetNextNode() override;

protected:
    int32_t m_NodeIndex = 0;
};

class RandomNodeSelector : public NodeSelector {
public:
    // A linked node in proportion to its weight; weight 0 is never picked. No linked
    // nodes, or weights summing to 0, fail with "WeightSum should be a positive value".
    [[nodiscard]] Node* GetNextNode() override;
    [[nodiscard]] int32_t TotalLinkedNodeWeights() const;

protected:
    // Weights are summed once; later changes are not seen.
    void OnCreate() override;

    int32_t m_WeightSum = 0;
};

}  // namespace hb

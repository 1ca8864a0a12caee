#pragma once
// A waypoint of the enemies' graph: a trigger volume with an optional target area. The
// selector on the same object names the next node; a node without one ends the path
// (the home base stands there).
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/nodes/AreaMeshCreator.h"

namespace hb {

class Node : public Component {
public:
    Ref<AreaMeshCreator> areaMesh;  // may be empty
    int32_t weight = 1;             // chance among a random selector's linked nodes

    // The successor chosen by this node's selector; empty at the end of a path.
    [[nodiscard]] Node* GetNextNode() const;
    // A random point of the area, or the node's own position without one.
    [[nodiscard]] Vector3 GetRandomPointInNodeArea() const;

protected:
    // An agent entering hands itself over to ask for its next node.
    void OnTriggerEntered(CollisionShape& other) override;
};

}  // namespace hb

/*
 * Passes agents along the path: an agent entering the trigger is told which node it reached, and
 * the node answers later queries for a successor and a point to aim at.
 */
#include "game/battle/nodes/Node.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsBody.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/nodes/NodeSelector.h"

namespace hb {

HB_REGISTER(Node) {
    type.Base<Component>();
    type.Field("areaMesh", &Node::areaMesh);
    type.Field("weight", &Node::weight);
}

Node* Node::GetNextNode() const {
    // Asking can advance the selector's rotation, so two calls in a row may name different nodes.
    NodeSelector* selector = GetComponent<NodeSelector>();
    return selector ? selector->GetNextNode() : nullptr;
}

Vector3 Node::GetRandomPointInNodeArea() const {
    const AreaMeshCreator* area = areaMesh.Get();
    return area ? area->GetRandomPointInside() : GetTransform().Position();
}

void Node::OnTriggerEntered(CollisionShape& other) {
    Agent* agent = other.Owner().GetComponent<Agent>();
    // The shape may sit on a child object, in which case the agent is found through the attached
    // body.
    if (!agent)
        if (const PhysicsBody* body = other.AttachedBody()) agent = body->Owner().GetComponent<Agent>();
    if (agent) agent->GetNextNode(this);
}

}  // namespace hb

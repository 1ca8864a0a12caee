#pragma once
// An enemy of a battle: a pooled object that walks the node graph on the navigation mesh,
// from the node it was spawned at to a node without a successor, where the home base
// stands. Each frame its kind reacts to a blocked (partial) path; then, if the path agent
// has nothing to follow, it either moves on to the next node (it stands at its target
// already) or is sent to its target again.
//
// Life: Initialize (from spawning) -> walking node to node -> PathComplete at the end ->
// Remove (killed, or after hitting the base) -> back to the pool.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/nav/NavTypes.h"
#include "game/battle/health/Targetable.h"

namespace hb {

class LevelManager;
class Node;
class PathAgent;

class Agent : public Targetable {

public:
    enum class State : int32_t { OnCompletePath = 0, OnPartialPath = 1, Attacking = 2, PushingThrough = 3, PathComplete = 4 };

    Event<Node*> destinationReached;  // once, when the agent stops at the end of its path

    Vector3 appliedEffectOffset{0};  // where effect visuals sit on this agent (local)
    float appliedEffectScale = 1;

    [[nodiscard]] PathAgent* navMeshNavMeshAgent() const noexcept { return m_NavMeshAgent.Get(); }
    [[nodiscard]] State state() const noexcept { return m_State; }
    [[nodiscard]] float originalMovementSpeed() const noexcept { return m_OriginalMovementSpeed; }
    [[nodiscard]] Node* currentNode() const noexcept { return m_CurrentNode.Get(); }
    [[nodiscard]] Vector3 destination() const noexcept { return m_Destination; }
    [[nodiscard]] Vector3 velocity() const override;
    [[nodiscard]] NavAreaMask navMeshMask() const;
    // The goal cannot be reached: the path ends short of it.
    [[nodiscard]] virtual bool isPathBlocked() const;
    [[nodiscard]] virtual bool isAtDestination() const;

    virtual void SetNode(Node* node);
    // Prepares a fresh or reused copy; spawning calls it right after placing the copy.
    virtual void Initialize();
    // A node's volume reports this agent; only its current target node moves it on.
    virtual void GetNextNode(Node* currentlyEnteredNode);
    virtual void MoveToNode();
    virtual void HandleDestinationReached();
    virtual void NavigateTo(Vector3 point);
    // Ends this life: removal, the level's count, the path agent off, back to the pool.
    // Once per life: a killed agent that was also about to hit the base is removed once.
    void Remove() override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    virtual void LazyLoad();
    virtual void OnCompletePathUpdate();
    virtual void PathUpdate() = 0;
    virtual void OnPartialPathUpdate() = 0;
    // Goes on to `successor`, or stops at the end of the path when it is empty.
    void AdvanceTo(Node* successor);

    Ref<PathAgent> m_NavMeshAgent;
    Ref<Node> m_CurrentNode;
    Ref<LevelManager> m_LevelManager;
    Vector3 m_Destination{0};
    State m_State = State::OnCompletePath;
    float m_OriginalMovementSpeed = 0;
    bool m_Removed = false;
};

// The ground enemies of this part of the battle: they walk, and wait at the end of a
// blocked path until it opens (fighting towers arrives with them).
class WalkingAgent : public Agent {
protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
};

}  // namespace hb

#pragma once
// An enemy that flies over what blocks the ground: at the end of a blocked path it leaves
// the mesh and pushes straight at its target, probing every `m_WaitTime` for mesh below
// it to land on and follow again.
#include "game/battle/agents/Agent.h"

namespace hb {

class FlyingAgent : public Agent {
protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    virtual void PushingThrough();
    // Mesh of this agent's areas within a small height below it.
    [[nodiscard]] virtual bool ProbeForMesh() const;

    float m_WaitTime = 0.5f;  // seconds between probes
    float m_CurrentWaitTime = 0;
};

}  // namespace hb

#pragma once
// Code attached to a state of an animator controller: told when the animator enters the
// state, on each frame it stays there and when it leaves. Controllers are shared assets,
// so every animator makes its own copy of each behaviour when it is created (never shared
// between characters); a behaviour may therefore keep per-character state.
//
// Behaviours are a family of registered kinds (engine/content/Polymorphic.h): a game
// behaviour derives from StateBehaviour and registers with
// HB_REGISTER_KIND(StateBehaviour, MyBehaviour) { type.Base<StateBehaviour>(); ... }.
#include <string>

namespace hb {

class Animator;

// What an animator tells about the state it is in.
struct StateInfo {
    std::string name;
    int nameHash = 0;
    float normalizedTime = 0;  // seconds in the state over its length; beyond 1 after a pass
    float length = 0;          // seconds of the state's clip (or the state's own length)
    float speed = 1;
};

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    // Once, when the animator has made its copy, before any state is entered.
    virtual void OnCreated(Animator& /*animator*/) {}
    virtual void OnStateEntered(Animator& /*animator*/, const StateInfo& /*state*/) {}
    // Each frame the animator stays in the state: not the frame it enters nor the one it leaves.
    virtual void OnStateFrame(Animator& /*animator*/, const StateInfo& /*state*/) {}
    // Runs before the next state's behaviours hear that it was entered.
    virtual void OnStateExited(Animator& /*animator*/, const StateInfo& /*state*/) {}
};

}  // namespace hb

#pragma once
// The shared description of an animator's state machine, a data asset: parameters, states
// that play legacy clips of the animator's AnimationPlayer, transitions with conditions and
// exit times, and the state entered first. Animators read it; nothing changes it at run time.
// Format: docs/CONTENT.md ("Animator controllers").
#include <string>
#include <vector>

#include "engine/anim/StateBehaviour.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Polymorphic.h"

namespace hb {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
[[nodiscard]] const char* ParameterTypeName(AnimatorParameterType type) noexcept;

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// True and False test bools and triggers (a trigger only True); Greater and Less test
// floats and ints against the threshold; Equals and NotEquals test ints.
enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
};

// Fires when every condition holds and, with `hasExitTime`, once the state's normalised
// time has reached `exitTime`. A transition needs at least one of the two.
struct StateTransition {
    std::string to;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the state it leaves
    bool canTransitionToSelf = false;  // for transitions from any state
};

struct ControllerState {
    std::string name;
    std::string clip;  // a clip of the animator's AnimationPlayer; empty: no clip
    float speed = 1;
    float length = 1;  // seconds, for a state without a clip
    std::vector<StateTransition> transitions;
    std::vector<Polymorphic<StateBehaviour>> behaviours;
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<ControllerState> states;
    std::string defaultState;  // empty: the first state
    // Checked before the current state's own transitions, from whatever state is current.
    std::vector<StateTransition> anyStateTransitions;

    // Refuses names that are missing or repeated, and conditions that cannot hold.
    void OnAfterLoad() override;

    [[nodiscard]] int StateIndex(const std::string& stateName) const;
    [[nodiscard]] int DefaultStateIndex() const;
    [[nodiscard]] const AnimatorParameter* FindParameter(const std::string& parameterName) const;

private:
    void CheckTransition(const StateTransition& transition, const std::string& where) const;
};

}  // namespace hb

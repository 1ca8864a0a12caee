/*
 * Binds the controller's nested types to their field names in data and checks a loaded controller
 * for consistency. OnAfterLoad first settles that names are unique, then passes each transition to
 * CheckTransition, which resolves its target and parameters by name through StateIndex and
 * FindParameter. The first problem found throws InvalidOperationError, so one load reports one
 * mistake. The lookups check nothing themselves and signal an unknown name with -1 or null.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/Errors.h"
#include "engine/content/PolymorphicField.h"

namespace hb {

HB_REGISTER(StateBehaviour) {}

// All three defaults are registered whatever the parameter's type, so a default that does not
// match the type is not refused here or in OnAfterLoad.
HB_REGISTER(AnimatorParameter) {
    RegisterEnum<AnimatorParameterType>({{"Float", AnimatorParameterType::Float},
                                         {"Int", AnimatorParameterType::Int},
                                         {"Bool", AnimatorParameterType::Bool},
                                         {"Trigger", AnimatorParameterType::Trigger}});
    type.Field("name", &AnimatorParameter::name);
    type.Field("type", &AnimatorParameter::type);
    type.Field("defaultFloat", &AnimatorParameter::defaultFloat);
    type.Field("defaultInt", &AnimatorParameter::defaultInt);
    type.Field("defaultBool", &AnimatorParameter::defaultBool);
}

HB_REGISTER(TransitionCondition) {
    RegisterEnum<ConditionMode>({{"True", ConditionMode::True},
                                 {"False", ConditionMode::False},
                                 {"Greater", ConditionMode::Greater},
                                 {"Less", ConditionMode::Less},
                                 {"Equals", ConditionMode::Equals},
                                 {"NotEquals", ConditionMode::NotEquals}});
    type.Field("parameter", &TransitionCondition::parameter);
    type.Field("mode", &TransitionCondition::mode);
    type.Field("threshold", &TransitionCondition::threshold);
}

HB_REGISTER(StateTransition) {
    type.Field("to", &StateTransition::to);
    type.Field("conditions", &StateTransition::conditions);
    type.Field("hasExitTime", &StateTransition::hasExitTime);
    type.Field("exitTime", &StateTransition::exitTime);
    type.Field("canTransitionToSelf", &StateTransition::canTransitionToSelf);
}

HB_REGISTER(ControllerState) {
    type.Field("name", &ControllerState::name);
    type.Field("clip", &ControllerState::clip);
    type.Field("speed", &ControllerState::speed);
    type.Field("length", &ControllerState::length);
    type.Field("transitions", &ControllerState::transitions);
    type.Field("behaviours", &ControllerState::behaviours);
}

HB_REGISTER(AnimatorController) {
    type.Base<DataAsset>();
    type.Field("parameters", &AnimatorController::parameters);
    type.Field("states", &AnimatorController::states);
    type.Field("defaultState", &AnimatorController::defaultState);
    type.Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
}

namespace {

// Floats get no equality test, as exact equality rarely survives arithmetic. A condition that
// leaves its mode at the default True passes for a Bool or Trigger but is refused for a Float or
// Int.
bool ModeFits(AnimatorParameterType type, ConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == ConditionMode::True;
        case AnimatorParameterType::Bool: return mode == ConditionMode::True || mode == ConditionMode::False;
        case AnimatorParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode != ConditionMode::True && mode != ConditionMode::False;
    }
    // Reached only when the type holds a value outside the enumerators; such a parameter then fits
    // no mode and its condition is refused.
    return false;
}

}  // namespace

// Returns string literals, so the pointer stays valid for the whole run and must not be freed.
const char* ParameterTypeName(AnimatorParameterType type) noexcept {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// `where` opens each error text, as in "transition 0 of 'Idle' goes to 'Run', which is not a
// state".
void AnimatorController::CheckTransition(const StateTransition& transition, const std::string& where) const {
    if (StateIndex(transition.to) < 0)
        throw InvalidOperationError(JoinText({where, " goes to '", transition.to, "', which is not a state"}));
    // An empty condition list holds trivially, so without an exit time nothing would hold the
    // transition back and its state would be left at once.
    if (transition.conditions.empty() && !transition.hasExitTime)
        throw InvalidOperationError(JoinText({where, " needs a condition or an exit time"}));
    for (const TransitionCondition& c : transition.conditions) {
        const AnimatorParameter* p = FindParameter(c.parameter);
        if (!p) throw InvalidOperationError(JoinText({where, " tests '", c.parameter, "', which is not a parameter"}));
        // Needs the null check above, since the parameter's type decides which modes are allowed.
        if (!ModeFits(p->type, c.mode))
            throw InvalidOperationError(
                JoinText({where, " tests the ", ParameterTypeName(p->type), " '", c.parameter, "' in a way it cannot be tested"}));
    }
}

void AnimatorController::OnAfterLoad() {
    if (states.empty()) throw InvalidOperationError("a controller needs at least one state");
    std::set<std::string> seen;
    for (const AnimatorParameter& p : parameters)
        if (!seen.insert(p.name).second) throw InvalidOperationError(JoinText({"the parameter '", p.name, "' is repeated"}));
    // Parameters and states are separate namespaces: clearing the set lets a state share its name
    // with a parameter.
    seen.clear();
    // The empty test comes first and matters for defaultState, where an empty string already means
    // the first state and so could not name one.
    for (const ControllerState& s : states)
        if (s.name.empty() || !seen.insert(s.name).second)
            throw InvalidOperationError(JoinText({"the state name '", s.name, "' is empty or repeated"}));
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        throw InvalidOperationError(JoinText({"the default state '", defaultState, "' is not a state"}));
    // Runs after the name checks, so a name resolved here has a single match. The index in the
    // message counts from 0, in the order of the state's list.
    for (const ControllerState& s : states)
        for (size_t i = 0; i < s.transitions.size(); ++i)
            CheckTransition(s.transitions[i], JoinText({"transition ", std::to_string(i), " of '", s.name, "'"}));
    for (size_t i = 0; i < anyStateTransitions.size(); ++i)
        CheckTransition(anyStateTransitions[i], JoinText({"transition ", std::to_string(i), " from any state"}));
}

// Linear, case-sensitive search. The result is a position in `states`, so it goes stale when
// states are inserted, removed or reordered.
int AnimatorController::StateIndex(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// With states Idle and Run, an empty defaultState gives 0 and "Run" gives 1. A controller that has
// not passed OnAfterLoad can also give -1 for an unknown name, so callers must allow for it.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : StateIndex(defaultState);
}

// The pointer leads into `parameters` and dangles once that vector reallocates or the entry is
// erased.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameterName) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

}  // namespace hb

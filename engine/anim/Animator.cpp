/*
 * Builds per-animator run-time copies of a shared controller's parameters and states, then steps
 * through those states frame by frame. Rebuild fills m_Values and m_States, whose entries point
 * back into the controller, so writes, Play and OnFrame call Sync first to notice a replaced one.
 * Setters only store values; transitions are judged from them later, in OnFrame. Frame transitions
 * and Play both end in RequestState, and once the first state has been entered Switch alone
 * changes the current state, telling the behaviours and starting the clip.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationPlayer.h"
#include "engine/base/Fnv1a.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/PolymorphicField.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(Animator) {
    type.Base<Component>();
    type.Field("controller", &Animator::controller);
    type.Field("speed", &Animator::speed);
    type.Method("Play", &Animator::PlayState);
    // SetTrigger and ResetTrigger are overloaded for names and hashes, so the cast is needed to
    // pick the name form; PlayState does the same job for Play.
    type.Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
    type.Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
}

// The cast to int can give a negative number, so a negative hash is as ordinary as a positive one
// and can't serve as a "none" marker.
int Animator::StringToHash(std::string_view text) noexcept {
    // Stable across runs and platforms, so hashes can be kept in fields.
    Fnv1a32 h;
    h.Text(text);
    return static_cast<int>(h.Result());
}

// When the controller was already built by an earlier call, only the clips are looked up again,
// now that the player is known; a full Rebuild would throw away parameter values and the state
// asked for.
void Animator::OnCreate() {
    m_Created = true;
    m_Player = GetComponent<AnimationPlayer>();
    // The animator decides what plays; the player must not start its own default clip.
    if (m_Player) m_Player->playAutomatically = false;
    // Values set before creation (on an object not yet active) are kept.
    if (m_Built && m_Built == controller.Get()) FindClips();
    else Rebuild();
}

void Animator::Sync() {
    if (controller.Get() != m_Built) Rebuild();
}

// Starts over without telling the old state's behaviours that they were left. With no controller
// everything stays empty and m_Current stays -1, which OnFrame treats as nothing to run.
void Animator::Rebuild() {
    m_Built = controller.Get();
    m_States.clear();
    m_Values.clear();
    m_Current = -1;
    m_Time = 0;
    m_Entered = false;
    m_Pending.reset();
    if (!m_Built) return;
    // A trigger takes its starting value from defaultBool, as a bool does, because both live in
    // the same slot.
    for (const AnimatorParameter& p : m_Built->parameters)
        m_Values.push_back(Value{&p, StringToHash(p.name), p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const ControllerState& s : m_Built->states) {
        RunState run;
        run.definition = &s;
        run.hash = StringToHash(s.name);
        run.behaviours = s.behaviours;  // this animator's own copies
        m_States.push_back(std::move(run));
    }
    m_Current = m_Built->DefaultStateIndex();
    FindClips();
    // Runs last, when all states, lengths and the default state are in place, so a behaviour may
    // already set parameters or call Play; m_Entered is still false, so Play only picks the
    // starting state.
    for (RunState& s : m_States)
        for (auto& b : s.behaviours)
            if (b) b->OnCreated(*this);
}

// Settles each state's length: a found clip's length wins over the state's own. A state of length
// 1 naming a 2.5 s clip runs on 2.5; if the clip isn't found it runs on 1.
void Animator::FindClips() {
    bool warnedPlayer = false;
    for (RunState& run : m_States) {
        const ControllerState& s = *run.definition;
        const LegacyClip* clip = m_Player && !s.clip.empty() ? m_Player->FindClip(s.clip) : nullptr;
        run.hasClip = clip != nullptr;
        run.length = clip ? clip->length : s.length;
        // Before creation the player may not have been looked up yet.
        if (clip || s.clip.empty() || !m_Created) continue;
        // A missing player is reported once per call for all states together, a missing clip once
        // for each state that names it.
        if (!m_Player && !warnedPlayer) {
            Log::Warning("[ANIM] '{}' has an animator whose states name clips but no AnimationPlayer", Owner().name);
            warnedPlayer = true;
        } else if (m_Player) {
            Log::Warning("[ANIM] '{}': the state '{}' names the clip '{}', which its AnimationPlayer does not have",
                         Owner().name, s.name, s.clip);
        }
    }
}

// The whole text is the key, so one name asked for as a float and then as a bool warns twice. The
// list is mutable because const getters warn too, and Rebuild doesn't clear it.
void Animator::WarnOnce(const std::string& what) const {
    if (std::find(m_Warned.begin(), m_Warned.end(), what) != m_Warned.end()) return;
    m_Warned.push_back(what);
    Log::Warning("[ANIM] '{}' has no {}", Owner().name, what);
}

// Name and type must both match: asking for an Int parameter as a Float finds nothing.
const Animator::Value* Animator::Find(const std::string& parameter, AnimatorParameterType type) const {
    for (const Value& v : m_Values)
        if (v.definition->type == type && v.definition->name == parameter) return &v;
    WarnOnce(JoinText({ParameterTypeName(type), " parameter '", parameter, "'"}));
    return nullptr;
}

const Animator::Value* Animator::Find(int parameterHash, AnimatorParameterType type) const {
    for (const Value& v : m_Values)
        if (v.definition->type == type && v.hash == parameterHash) return &v;
    WarnOnce(JoinText({ParameterTypeName(type), " parameter with hash ", std::to_string(parameterHash)}));
    return nullptr;
}

// Casting const away is sound here because this overload runs on a non-const animator, whose
// values aren't const either.
Animator::Value* Animator::FindMutable(const std::string& parameter, AnimatorParameterType type) {
    return const_cast<Value*>(Find(parameter, type));
}

Animator::Value* Animator::FindMutable(int parameterHash, AnimatorParameterType type) {
    return const_cast<Value*>(Find(parameterHash, type));
}

// The key type picks the lookup by name or by hash, and the member pointer picks the field; slot
// and value must agree on V, such as &Value::f with a float.
template <typename Key, typename V>
void Animator::Write(const Key& key, AnimatorParameterType type, V Value::*slot, V value) {
    Sync();
    if (Value* v = FindMutable(key, type)) v->*slot = value;
}

// An unknown parameter reads as 0 or false.
template <typename Key, typename V>
V Animator::Read(const Key& key, AnimatorParameterType type, V Value::*slot) const {
    const Value* v = Find(key, type);
    return v ? v->*slot : V{};
}

void Animator::SetFloat(const std::string& parameter, float value) {
    Write(parameter, AnimatorParameterType::Float, &Value::f, value);
}
void Animator::SetFloat(int parameterHash, float value) {
    Write(parameterHash, AnimatorParameterType::Float, &Value::f, value);
}
float Animator::GetFloat(const std::string& parameter) const {
    return Read(parameter, AnimatorParameterType::Float, &Value::f);
}
void Animator::SetInteger(const std::string& parameter, int value) {
    Write(parameter, AnimatorParameterType::Int, &Value::i, value);
}
void Animator::SetInteger(int parameterHash, int value) {
    Write(parameterHash, AnimatorParameterType::Int, &Value::i, value);
}
int Animator::GetInteger(const std::string& parameter) const {
    return Read(parameter, AnimatorParameterType::Int, &Value::i);
}
void Animator::SetBool(const std::string& parameter, bool value) {
    Write(parameter, AnimatorParameterType::Bool, &Value::b, value);
}
void Animator::SetBool(int parameterHash, bool value) {
    Write(parameterHash, AnimatorParameterType::Bool, &Value::b, value);
}
bool Animator::GetBool(const std::string& parameter) const {
    return Read(parameter, AnimatorParameterType::Bool, &Value::b);
}
// Triggers share slot b with bools, but the type check in the lookup keeps SetBool from touching a
// trigger and SetTrigger from touching a bool.
void Animator::SetTrigger(const std::string& parameter) {
    Write(parameter, AnimatorParameterType::Trigger, &Value::b, true);
}
void Animator::SetTrigger(int parameterHash) {
    Write(parameterHash, AnimatorParameterType::Trigger, &Value::b, true);
}
void Animator::ResetTrigger(const std::string& parameter) {
    Write(parameter, AnimatorParameterType::Trigger, &Value::b, false);
}
void Animator::ResetTrigger(int parameterHash) {
    Write(parameterHash, AnimatorParameterType::Trigger, &Value::b, false);
}
// Reading leaves the trigger set.
bool Animator::IsTriggerSet(const std::string& parameter) const {
    return Read(parameter, AnimatorParameterType::Trigger, &Value::b);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    Sync();
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].definition->name == state) return RequestState(static_cast<int>(i), normalizedTime);
    WarnOnce(JoinText({"animator state '", state, "'"}));
}

void Animator::Play(int stateHash, float normalizedTime) {
    Sync();
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].hash == stateHash) return RequestState(static_cast<int>(i), normalizedTime);
    WarnOnce(JoinText({"animator state with hash ", std::to_string(stateHash)}));
}

void Animator::RequestState(int state, float normalizedTime) {
    if (state < 0 || state >= static_cast<int>(m_States.size())) return;
    if (!m_Entered) {
        // Not running yet: the first frame enters this state instead of the default one.
        m_Current = state;
        // Kept in seconds: 0.5 of a 2 s state is stored as 1. OnFrame turns it back into a
        // fraction on entry.
        m_Time = normalizedTime * m_States[state].length;
        return;
    }
    // There is one slot, so when several behaviours ask during the same switch, the last request
    // wins.
    m_Pending = Request{state, normalizedTime};
    // A behaviour that asks for a state while hearing about a switch is served after it.
    if (m_Switching) return;
    m_Switching = true;
    // Two states whose behaviours each play the other on entry would switch forever; after 16
    // switches the loop ends and the request still waiting is dropped.
    for (int guard = 0; m_Pending && guard < 16; ++guard) {
        const Request r = *m_Pending;
        // Emptied before the switch, so whatever is in m_Pending afterwards was asked for during
        // it.
        m_Pending.reset();
        Switch(r.state, r.normalizedTime);
    }
    m_Pending.reset();
    m_Switching = false;
}

void Animator::Switch(int state, float normalizedTime) {
    if (m_Current >= 0) {
        // Taken before m_Current and m_Time change, since Info gives a real normalised time only
        // for the current state.
        const StateInfo leaving = Info(m_Current);
        for (auto& b : m_States[m_Current].behaviours)
            if (b) b->OnStateExited(*this, leaving);
    }
    m_Current = state;
    RunState& next = m_States[state];
    m_Time = normalizedTime * next.length;
    // A state without a clip makes no call on the player, which is left with whatever it was
    // doing.
    if (next.hasClip) {
        if (AnimationPlayer* player = m_Player.Get()) {
            player->Play(next.definition->clip);
            if (AnimationState* clipState = player->State(next.definition->clip))
                clipState->speed = speed * next.definition->speed;
            // Has to follow Play, which starts the clip from its beginning and would lose the
            // offset; at 0 there is nothing to add.
            if (normalizedTime != 0) player->SetNormalizedTime(next.definition->clip, normalizedTime);
        }
    }
    const StateInfo entered = Info(state);
    for (auto& b : next.behaviours)
        if (b) b->OnStateEntered(*this, entered);
}

StateInfo Animator::Info(int state) const {
    StateInfo info;
    if (state < 0 || state >= static_cast<int>(m_States.size())) return info;
    const RunState& s = m_States[state];
    info.name = s.definition->name;
    info.nameHash = s.hash;
    info.length = s.length;
    info.speed = s.definition->speed;
    // 3 s into a 2 s state gives 1.5. A state of zero length counts as finished, at 1, which also
    // avoids dividing by zero.
    info.normalizedTime = state == m_Current ? (s.length > 0 ? m_Time / s.length : 1.0f) : 0.0f;
    return info;
}

StateInfo Animator::CurrentState() const { return Info(m_Current); }

bool Animator::IsInState(const std::string& state) const {
    return m_Current >= 0 && m_States[m_Current].definition->name == state;
}

// All conditions must hold, and the first that fails ends the test. An exit time of 0.9 on a 2 s
// state blocks until 1.8 s, measured on the current state even for a transition from any state.
bool Animator::Holds(const StateTransition& transition) const {
    if (transition.hasExitTime && Info(m_Current).normalizedTime < transition.exitTime) return false;
    for (const TransitionCondition& c : transition.conditions) {
        const Value* v = nullptr;
        for (const Value& candidate : m_Values)
            if (candidate.definition->name == c.parameter) v = &candidate;
        // A condition on an unknown parameter blocks its transition without a warning.
        if (!v) return false;
        const float number = v->definition->type == AnimatorParameterType::Float ? v->f : static_cast<float>(v->i);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::True: ok = v->b; break;
            case ConditionMode::False: ok = !v->b; break;
            case ConditionMode::Greater: ok = number > c.threshold; break;
            case ConditionMode::Less: ok = number < c.threshold; break;
            // The threshold is cut to a whole number, so 3.7 compares as 3.
            case ConditionMode::Equals: ok = v->i == static_cast<int>(c.threshold); break;
            case ConditionMode::NotEquals: ok = v->i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Needs a built controller and a valid m_Current, which OnFrame checks beforehand.
const StateTransition* Animator::ChooseTransition() const {
    const AnimatorController* c = m_Built;
    for (const StateTransition& t : c->anyStateTransitions) {
        // Without this skip, a bool that stays true would restart the same state on each frame.
        if (c->StateIndex(t.to) == m_Current && !t.canTransitionToSelf) continue;
        if (Holds(t)) return &t;
    }
    for (const StateTransition& t : m_States[m_Current].definition->transitions)
        if (Holds(t)) return &t;
    return nullptr;
}

// Clears only the triggers the chosen transition tests; others stay set for later frames.
void Animator::Consume(const StateTransition& transition) {
    for (const TransitionCondition& c : transition.conditions)
        for (Value& v : m_Values)
            if (v.definition->type == AnimatorParameterType::Trigger && v.definition->name == c.parameter) v.b = false;
}

void Animator::OnFrame() {
    Sync();
    const AnimatorController* c = m_Built;
    if (!c || m_Current < 0 || m_States.empty()) return;
    if (!m_Entered) {
        // Must be set before RequestState, which would otherwise just store the state again and
        // never enter it.
        m_Entered = true;
        const float start = m_States[m_Current].length > 0 ? m_Time / m_States[m_Current].length : 0.0f;
        const int first = m_Current;
        m_Current = -1;  // nothing to leave
        RequestState(first, start);
        return;
    }
    // Advanced before the transitions are tested, so an exit time reached in this frame can fire
    // in this frame. A 0.1 s frame at animator speed 2 and state speed 0.5 adds 0.1 s.
    m_Time += Time::DeltaTime() * speed * m_States[m_Current].definition->speed;
    if (const StateTransition* t = ChooseTransition()) {
        // Done before the switch, so a trigger that a behaviour sets while hearing about it
        // survives to the next frame.
        Consume(*t);
        // The new state starts at 0; time run past the exit point isn't carried over.
        RequestState(c->StateIndex(t->to), 0);
        return;
    }
    // One snapshot for the whole loop, so the behaviours all get the same values even if one of
    // them calls Play.
    const StateInfo current = Info(m_Current);
    for (auto& b : m_States[m_Current].behaviours)
        if (b) b->OnStateFrame(*this, current);
}

}  // namespace hb

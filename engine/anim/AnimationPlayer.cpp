/*
 * Plays keyframed clips on a scene object and its descendants. A list of states runs parallel to
 * the clips, the object's own first and then those of its clip sets, and each state points at its
 * clip and holds the time and playing flag. Starting a clip poses the object at time 0; each frame
 * then advances the playing state, writes its curves into transforms, UI values and colours, and
 * calls the component methods named by the events just passed. State time is kept unwrapped, and
 * wrapping happens only when curves are evaluated, so events can tell one loop pass from the next.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/AnimatedColour.h"
#include "engine/base/AnimatedValues.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(ClipChannel) {
    RegisterEnum<ClipProperty>({{"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
                                {"position.z", ClipProperty::PositionZ}, {"rotation.x", ClipProperty::RotationX},
                                {"rotation.y", ClipProperty::RotationY}, {"rotation.z", ClipProperty::RotationZ},
                                {"scale.x", ClipProperty::ScaleX},       {"scale.y", ClipProperty::ScaleY},
                                {"scale.z", ClipProperty::ScaleZ},       {"colour.r", ClipProperty::ColourR},
                                {"colour.g", ClipProperty::ColourG},     {"colour.b", ClipProperty::ColourB},
                                {"colour.a", ClipProperty::ColourA},
                                {"anchoredPosition.x", ClipProperty::AnchoredPositionX},
                                {"anchoredPosition.y", ClipProperty::AnchoredPositionY},
                                {"alpha", ClipProperty::GroupAlpha}});
    type.Field("path", &ClipChannel::path);
    type.Field("property", &ClipChannel::property);
    type.Field("curve", &ClipChannel::curve);
}

HB_REGISTER(ClipEvent) {
    type.Field("time", &ClipEvent::time);
    type.Field("function", &ClipEvent::function);
}

HB_REGISTER(LegacyClip) {
    RegisterEnum<WrapMode>({{"Once", WrapMode::Once},
                            {"Loop", WrapMode::Loop},
                            {"PingPong", WrapMode::PingPong},
                            {"ClampForever", WrapMode::ClampForever}});
    type.Field("name", &LegacyClip::name);
    type.Field("length", &LegacyClip::length);
    type.Field("wrapMode", &LegacyClip::wrapMode);
    type.Field("channels", &LegacyClip::channels);
    type.Field("events", &LegacyClip::events);
}

HB_REGISTER(AnimationPlayer) {
    type.Base<Component>();
    type.Field("clips", &AnimationPlayer::clips);
    type.Field("clipSets", &AnimationPlayer::clipSets);
    type.Field("defaultClip", &AnimationPlayer::defaultClip);
    type.Field("playAutomatically", &AnimationPlayer::playAutomatically);
    type.Field("unscaledTime", &AnimationPlayer::unscaledTime);
    type.Method("Play", &AnimationPlayer::PlayNamed);
    // Stop is overloaded, so the cast picks the version without arguments. Clip events call only
    // methods registered without an argument.
    type.Method("Stop", static_cast<void (AnimationPlayer::*)()>(&AnimationPlayer::Stop));
}

float AnimationState::Length() const noexcept { return m_Clip ? m_Clip->length : 0.0f; }

// Not wrapped: a looping clip of length 2 at time 5 gives 2.5. A state with no clip or no length
// counts as finished and gives 1, which also avoids dividing by zero.
float AnimationState::NormalizedTime() const noexcept {
    const float length = Length();
    return length > 0 ? m_Time / length : 1.0f;
}

namespace {

// Calls `visit` for every clip the player plays, its own first; stops when it answers false.
template <typename Visit>
void ForEachClip(const std::vector<LegacyClip>& own, const std::vector<Ref<ClipSet>>& sets, Visit&& visit) {
    for (const LegacyClip& clip : own)
        if (!visit(clip)) return;
    // A set whose reference no longer resolves is skipped. The order of this walk is the order of
    // the states, and it decides which clip wins when two share a name.
    for (const Ref<ClipSet>& set : sets)
        if (const ClipSet* s = set.Get())
            for (const LegacyClip& clip : s->clips)
                if (!visit(clip)) return;
}

}  // namespace

// Starts every state afresh, so whatever was playing is forgotten, and state pointers handed out
// earlier become invalid. The states point into the clip lists without owning them, so they must
// be rebuilt when those lists move or change.
void AnimationPlayer::BuildStates() {
    m_States.clear();
    ForEachClip(clips, clipSets, [this](const LegacyClip& clip) {
        AnimationState state;
        state.name = clip.name;
        state.wrapMode = clip.wrapMode;
        state.m_Clip = &clip;
        m_States.push_back(state);
        return true;
    });
}

// Compares clip addresses in walk order, not clip contents. A mismatch stops the walk at once; the
// final count catches clips removed from the end: with 3 states and 2 clips left, both match but i
// is 2, so the answer is false.
bool AnimationPlayer::StatesFollowClips() const {
    size_t i = 0;
    bool same = true;
    ForEachClip(clips, clipSets, [&](const LegacyClip& clip) {
        same = i < m_States.size() && m_States[i].m_Clip == &clip;
        ++i;
        return same;
    });
    return same && i == m_States.size();
}

const LegacyClip* AnimationPlayer::FirstClip() const {
    const LegacyClip* first = nullptr;
    ForEachClip(clips, clipSets, [&](const LegacyClip& clip) {
        first = &clip;
        return false;
    });
    return first;
}

void AnimationPlayer::OnCreate() { BuildStates(); }

void AnimationPlayer::OnStart() {
    // The check for a first clip keeps a player without clips from logging a warning about its
    // default clip.
    if (playAutomatically && FirstClip()) Play();
}

// Returns the first state of that name, or null. The pointer holds only until the next rebuild.
AnimationState* AnimationPlayer::State(const std::string& clipName) {
    // Clips may have been edited after creation; the states follow them.
    if (!StatesFollowClips()) BuildStates();
    for (AnimationState& s : m_States)
        if (s.name == clipName) return &s;
    return nullptr;
}

// Searches the clips themselves and leaves the states alone, so it works on a const player and
// does not disturb playback.
const LegacyClip* AnimationPlayer::FindClip(const std::string& clipName) const {
    const LegacyClip* found = nullptr;
    ForEachClip(clips, clipSets, [&](const LegacyClip& clip) {
        if (clip.name == clipName) found = &clip;
        return found == nullptr;
    });
    return found;
}

bool AnimationPlayer::Play(const std::string& clipName) {
    AnimationState* state = State(clipName);
    if (!state) {
        Log::Warning("[ANIM] '{}' has no clip named '{}'", Owner().name, clipName);
        return false;
    }
    // An unknown name has already returned, so a failed call leaves the current clip running. From
    // here one state is left playing, and it restarts from 0 even if it was playing before.
    for (AnimationState& s : m_States) s.m_Playing = false;
    state->m_Time = 0;
    state->m_Playing = true;
    Apply(*state);
    // Events fire for times after `from` up to and including `to`, so a start just below zero is
    // needed to reach an event at time 0. The next frame begins from 0 and does not fire it again.
    FireEvents(*state, -1.0f, 0.0f);
    return true;
}

bool AnimationPlayer::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    const LegacyClip* first = FirstClip();
    return first && Play(first->name);
}

// Rewinds the states but applies no pose: the object stays as the last applied frame left it.
void AnimationPlayer::Stop() {
    for (AnimationState& s : m_States) {
        s.m_Playing = false;
        s.m_Time = 0;
    }
}

void AnimationPlayer::Stop(const std::string& clipName) {
    if (AnimationState* s = State(clipName)) {
        s->m_Playing = false;
        s->m_Time = 0;
    }
}

bool AnimationPlayer::IsPlaying() const {
    for (const AnimationState& s : m_States)
        if (s.m_Playing) return true;
    return false;
}

bool AnimationPlayer::IsPlaying(const std::string& clipName) const {
    for (const AnimationState& s : m_States)
        if (s.name == clipName) return s.m_Playing;
    return false;
}

// Moves and poses the clip without starting it or firing events. With Loop, 1.0 shows the first
// pose, not the last, because a time equal to the length wraps to 0.
void AnimationPlayer::SetNormalizedTime(const std::string& clipName, float normalizedTime) {
    AnimationState* state = State(clipName);
    if (!state) return;
    state->m_Time = normalizedTime * state->Length();
    Apply(*state);
}

void AnimationPlayer::Sample() {
    for (const AnimationState& s : m_States)
        if (s.m_Playing) Apply(s);
}

float AnimationPlayer::WrappedTime(const AnimationState& state) noexcept {
    const float length = state.Length();
    if (!(length > 0)) return 0;
    const float t = state.m_Time;
    switch (state.wrapMode) {
        case WrapMode::Loop: return t - length * std::floor(t / length);
        case WrapMode::PingPong: {
            const float cycle = t - 2 * length * std::floor(t / (2 * length));
            return cycle <= length ? cycle : 2 * length - cycle;
        }
        default: return t < 0 ? 0 : (t > length ? length : t);
    }
}

void AnimationPlayer::OnFrame() {
    for (AnimationState& s : m_States) {
        if (!s.m_Playing) continue;
        const float from = s.m_Time;
        s.m_Time += (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * s.speed;
        const float length = s.Length();
        const bool ends = s.wrapMode == WrapMode::Once && s.m_Time >= length;
        // Cut back before posing and firing: at length 1, a step from 0.95 to 1.05 ends at exactly
        // 1, and an event at time 1 still fires. ClampForever has no such end and stays playing.
        if (ends) s.m_Time = length;
        // Posed before the events, so the methods they call see the object as it is at the new
        // time.
        Apply(s);
        FireEvents(s, from, s.m_Time);
        // A clip that plays once keeps its last pose and its time at the end.
        if (ends) s.m_Playing = false;
    }
}

void AnimationPlayer::FireEvents(const AnimationState& state, float from, float to) {
    // No time passed or time running backwards (a negative speed) fires nothing.
    if (!state.m_Clip || state.m_Clip->events.empty() || !(to > from)) return;
    const float length = state.Length();
    const bool loops = state.wrapMode == WrapMode::Loop && length > 0;
    for (const ClipEvent& e : state.m_Clip->events) {
        float t = e.time;
        // Starting (from < 0) counts from the first pass: no pass before it to fire.
        if (loops) t += length * std::floor(std::max(from, 0.0f) / length);
        // One long frame can cover several passes. With length 1 and an event at 0.25, going from
        // 0.9 to 2.3 skips 0.25 and fires at 1.25 and 2.25. Modes other than Loop test the event's
        // own time once.
        for (; t <= to; t += length) {
            if (t > from) {
                // The called operation may add or remove components (or destroy the
                // object): take the receivers first and re-check each before the call.
                std::vector<std::pair<Ref<Component>, const MethodInfo*>> receivers;
                // Every component on the player's own object that has a method of this name is
                // called, not just the first.
                for (const auto& c : Owner().Components()) {
                    const TypeInfo* info = TypeRegistry::Instance().TypeOf(*c);
                    const MethodInfo* m = info ? info->FindMethod(e.function) : nullptr;
                    if (m && m->argumentKind.empty()) receivers.emplace_back(c.get(), m);
                }
                for (const auto& [ref, method] : receivers)
                    if (Component* c = ref.Get()) method->invoke(*c, Json(), nullptr);
            }
            if (!loops) break;
        }
    }
}

void AnimationPlayer::Apply(const AnimationState& state) {
    if (!state.m_Clip) return;
    const float t = WrappedTime(state);
    for (const ClipChannel& ch : state.m_Clip->channels) {
        Transform* target = ch.path.empty() ? &GetTransform() : GetTransform().Find(ch.path);
        // A channel whose path finds no object is skipped; the others still apply.
        if (!target) continue;
        const float v = ch.curve.Evaluate(t);
        // Relies on the enum: the position, rotation and scale entries must each run X, Y, Z with
        // X at a multiple of three. An entry inserted before them would send values to the wrong
        // axis.
        const int axis = static_cast<int>(ch.property) % 3;
        switch (ch.property) {
            case ClipProperty::PositionX:
            case ClipProperty::PositionY:
            case ClipProperty::PositionZ: {
                // Read, change one axis, write back: an axis without a channel keeps its value,
                // and separate X, Y and Z channels add up to a full vector.
                Vector3 p = target->LocalPosition();
                p[axis] = v;
                target->SetLocalPosition(p);
                break;
            }
            case ClipProperty::RotationX:
            case ClipProperty::RotationY:
            case ClipProperty::RotationZ: {
                Vector3 e = target->LocalEulerAngles();
                e[axis] = v;
                target->SetLocalEulerAngles(e);
                break;
            }
            case ClipProperty::ScaleX:
            case ClipProperty::ScaleY:
            case ClipProperty::ScaleZ: {
                Vector3 s = target->LocalScale();
                s[axis] = v;
                target->SetLocalScale(s);
                break;
            }
            case ClipProperty::AnchoredPositionX:
            case ClipProperty::AnchoredPositionY:
            case ClipProperty::GroupAlpha: {
                const AnimatedValue value = ch.property == ClipProperty::AnchoredPositionX   ? AnimatedValue::AnchoredPositionX
                                            : ch.property == ClipProperty::AnchoredPositionY ? AnimatedValue::AnchoredPositionY
                                                                                             : AnimatedValue::GroupAlpha;
                for (const auto& c : target->Owner().Components()) {
                    auto* values = dynamic_cast<AnimatedValues*>(c.get());
                    if (!values || !values->TakesAnimatedValue(value)) continue;
                    values->SetAnimatedValue(value, v);
                    // Leaves the component loop, so only the first component that takes the value
                    // receives it.
                    break;
                }
                break;
            }
            // The remaining properties are the colour channels. One component of the colour is
            // replaced on the first component that shows one, and the other three keep their
            // values.
            default: {
                SceneObject& object = target->Owner();
                for (const auto& c : object.Components()) {
                    auto* colour = dynamic_cast<AnimatedColour*>(c.get());
                    if (!colour) continue;
                    Color col = colour->GetAnimatedColour();
                    switch (ch.property) {
                        case ClipProperty::ColourR: col.r = v; break;
                        case ClipProperty::ColourG: col.g = v; break;
                        case ClipProperty::ColourB: col.b = v; break;
                        default: col.a = v; break;
                    }
                    colour->SetAnimatedColour(col);
                    break;
                }
            }
        }
    }
}

}  // namespace hb

/*
 * Works out how loud each mixer group is from named decibel parameters. A parameter's value is
 * built in layers: its authored default, replaced by what snapshot transitions have reached, then
 * pulled towards each held snapshot by its weight; a value set through SetFloat overrides all of
 * these. GroupGain turns the results into linear gains and multiplies them up the parent chain.
 * Timed fades and holds move when Advance is called, so it has to run regularly with the unscaled
 * frame time.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSnapshotRef.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(AudioMixerGroup) {
    type.Field("name", &AudioMixerGroup::name);
    type.Field("parent", &AudioMixerGroup::parent);
    type.Field("volume", &AudioMixerGroup::volume);
    type.Field("volumeParameter", &AudioMixerGroup::volumeParameter);
}

HB_REGISTER(AudioMixerParameter) {
    type.Field("name", &AudioMixerParameter::name);
    type.Field("value", &AudioMixerParameter::value);
}

HB_REGISTER(AudioMixerSnapshot) {
    type.Field("name", &AudioMixerSnapshot::name);
    type.Field("values", &AudioMixerSnapshot::values);
}

HB_REGISTER(AudioSnapshotRef) {
    type.Field("mixer", &AudioSnapshotRef::mixer);
    type.Field("name", &AudioSnapshotRef::name);
}

HB_REGISTER(AudioMixer) {
    type.Base<DataAsset>();
    type.Field("groups", &AudioMixer::groups);
    type.Field("exposedParameters", &AudioMixer::exposedParameters);
    type.Field("snapshots", &AudioMixer::snapshots);
    type.Field("startSnapshot", &AudioMixer::startSnapshot);
}

namespace {
std::vector<AudioMixer*>& LiveMixers() {
    // Leaked on purpose: a mixer of static lifetime may be destroyed after this list.
    static auto* mixers = new std::vector<AudioMixer*>();
    return *mixers;
}
constexpr float k_SilenceDb = -80.0f;
// A parent chain longer than this is a loop in the authored groups.
constexpr int k_MaxGroupDepth = 32;
}  // namespace

AudioMixer::AudioMixer() { LiveMixers().push_back(this); }

AudioMixer::~AudioMixer() {
    auto& all = LiveMixers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<AudioMixer*>& AudioMixer::All() noexcept { return LiveMixers(); }

float AudioMixer::DbToGain(float db) noexcept {
    // At -80 dB or below the gain is exactly 0, and the negated test sends NaN there too. Above
    // it, -20 dB gives 0.1.
    if (!(db > k_SilenceDb)) return 0;
    return std::pow(10.0f, db / 20.0f);
}

const AudioMixerParameter* AudioMixer::FindParameter(const std::string& parameterName) const {
    for (const auto& p : exposedParameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameterName, float valueDb) {
    if (!FindParameter(parameterName)) return false;
    // Transitions and holds carry on underneath the override, so ClearFloat returns to wherever
    // they have got to by then.
    m_Overrides[parameterName] = valueDb;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameterName, float& valueDb) const {
    if (!FindParameter(parameterName)) return false;
    valueDb = ParameterValue(parameterName);
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameterName) {
    if (!FindParameter(parameterName)) return false;
    m_Overrides.erase(parameterName);
    return true;
}

float AudioMixer::ParameterValue(const std::string& parameterName) const {
    if (auto it = m_Overrides.find(parameterName); it != m_Overrides.end()) return it->second;
    float value = 0;
    if (auto it = m_SnapshotValue.find(parameterName); it != m_SnapshotValue.end()) value = it->second;
    else if (const AudioMixerParameter* p = FindParameter(parameterName)) value = p->value;
    // Holds apply in list order, each on the result of the one before. From 0 dB, a hold at -20
    // with weight 0.5 gives -10, and a second at -40 with weight 0.5 then gives -25. At weight 1 a
    // hold hides the layers before it for the parameters it lists.
    for (const HeldSnapshot& held : m_Held) {
        const AudioMixerSnapshot* snapshot = FindSnapshot(held.name);
        if (!snapshot) continue;
        for (const auto& v : snapshot->values)
            if (v.name == parameterName) value += (v.value - value) * held.weight;
    }
    return value;
}

// The value that fills up a partly weighted blend: the start snapshot's if it lists the parameter,
// otherwise the authored default.
float AudioMixer::RestingValue(const std::string& parameterName) const {
    if (const AudioMixerSnapshot* start = FindSnapshot(startSnapshot))
        for (const auto& v : start->values)
            if (v.name == parameterName) return v.value;
    const AudioMixerParameter* p = FindParameter(parameterName);
    return p ? p->value : 0.0f;
}

void AudioMixer::Hold(const std::string& snapshot, float seconds) {
    if (!FindSnapshot(snapshot)) return;
    // A snapshot already held keeps its place and its present weight, so holding it again during a
    // release fades back in from there.
    auto it = std::find_if(m_Held.begin(), m_Held.end(), [&](const HeldSnapshot& h) { return h.name == snapshot; });
    if (it == m_Held.end()) it = m_Held.insert(m_Held.end(), HeldSnapshot{snapshot});
    it->target = 1;
    // Speed is weight per second: 0.5 seconds gives 2. A speed of 0 marks an immediate change,
    // made on the next line.
    it->speed = seconds > 0 ? 1.0f / seconds : 0.0f;
    if (it->speed == 0) it->weight = 1;
}

void AudioMixer::Release(const std::string& snapshot, float seconds) {
    for (HeldSnapshot& held : m_Held)
        if (held.name == snapshot) {
            held.target = 0;
            held.speed = seconds > 0 ? 1.0f / seconds : 0.0f;
            if (held.speed == 0) held.weight = 0;
        }
    // Drops holds released without a fade; a fading one stays listed until Advance brings its
    // weight to 0.
    std::erase_if(m_Held, [](const HeldSnapshot& h) { return h.target == 0 && h.weight == 0; });
}

float AudioMixer::HoldWeight(const std::string& snapshot) const {
    for (const HeldSnapshot& held : m_Held)
        if (held.name == snapshot) return held.weight;
    return 0;
}

// Follows parent names upwards; a group reaches itself. An unknown name, a root or the depth limit
// ends the walk.
bool AudioMixer::Reaches(const std::string& group, const std::string& ancestor) const {
    const AudioMixerGroup* g = FindGroup(group);
    for (int depth = 0; g && depth < k_MaxGroupDepth; ++depth) {
        if (g->name == ancestor) return true;
        if (g->parent.empty() || g->parent == g->name) break;
        g = FindGroup(g->parent);
    }
    return false;
}

const AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) const {
    for (const auto& g : groups)
        if (g.name == groupName) return &g;
    return nullptr;
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& snapshotName) const {
    for (const auto& s : snapshots)
        if (s.name == snapshotName) return &s;
    return nullptr;
}

// The group's own level without its parents; GroupGain includes them.
float AudioMixer::GroupVolumeDb(const std::string& group) const {
    const AudioMixerGroup* g = FindGroup(group);
    if (!g) return 0;
    return g->volumeParameter.empty() ? g->volume : ParameterValue(g->volumeParameter);
}

float AudioMixer::GroupGain(const std::string& group) const {
    float gain = 1;
    const AudioMixerGroup* g = FindGroup(group);
    for (int depth = 0; g && depth < k_MaxGroupDepth; ++depth) {
        // Multiplying gains adds decibels: a group at -20 dB under a parent at -20 dB gives 0.1 ×
        // 0.1 = 0.01. One silent ancestor mutes the whole chain, and an unknown group leaves the
        // gain at 1.
        gain *= DbToGain(g->volumeParameter.empty() ? g->volume : ParameterValue(g->volumeParameter));
        if (g->parent.empty() || g->parent == g->name) break;
        g = FindGroup(g->parent);
    }
    return gain;
}

void AudioMixer::TransitionTo(const std::string& snapshot, float seconds) {
    TransitionToSnapshots({snapshot}, {1.0f}, seconds);
}

// Blends snapshots parameter by parameter, counting just the weights of those that list the
// parameter. Parameters that no chosen snapshot lists stay at their current value, even if an
// earlier transition was still moving them.
void AudioMixer::TransitionToSnapshots(const std::vector<std::string>& names, const std::vector<float>& weights,
                                       float seconds) {
    std::map<std::string, std::pair<float, float>> sums;  // parameter -> (weighted sum, weight)
    for (size_t i = 0; i < names.size(); ++i) {
        const float w = i < weights.size() ? weights[i] : 0.0f;
        const AudioMixerSnapshot* s = FindSnapshot(names[i]);
        if (!s || !(w > 0)) continue;
        for (const auto& v : s->values) {
            auto& [sum, total] = sums[v.name];
            sum += w * v.value;
            total += w;
        }
    }
    m_From.clear();
    m_To.clear();
    for (auto& [param, st] : sums) {
        if (!FindParameter(param)) continue;
        // Starts from the value reached so far, so a transition that interrupts another does not
        // jump.
        float current = m_SnapshotValue.count(param) ? m_SnapshotValue[param] : FindParameter(param)->value;
        m_From[param] = current;
        const auto& [sum, total] = st;
        // Weights adding up to 1 or more are averaged: -10 and -30 at weight 1 each give -20. A
        // smaller total leaves the remainder to the resting value: -20 at weight 0.25 with a
        // resting value of 0 gives -5.
        m_To[param] = total >= 1 ? sum / total : sum + (1 - total) * RestingValue(param);
    }
    m_TransitionTime = std::max(0.0f, seconds);
    m_TransitionLeft = m_TransitionTime;
    // With no duration the targets are applied now, without waiting for the next frame.
    if (m_TransitionLeft <= 0) Advance(0);
}

void AudioMixer::Advance(float unscaledDelta) {
    for (HeldSnapshot& held : m_Held) {
        // Weights run from 0 to 1, so a step of 1 covers an immediate change in one go. At speed 2
        // a 0.1 second frame moves the weight by 0.2, stopping at the target.
        const float step = held.speed > 0 ? unscaledDelta * held.speed : 1.0f;
        held.weight = held.weight < held.target ? std::min(held.target, held.weight + step)
                                                : std::max(held.target, held.weight - step);
    }
    std::erase_if(m_Held, [](const HeldSnapshot& h) { return h.target == 0 && h.weight == 0; });
    // Tested after the holds, which have to move even when no transition is running.
    if (m_To.empty()) return;
    m_TransitionLeft = std::max(0.0f, m_TransitionLeft - unscaledDelta);
    // Progress from 0 to 1, linear in decibels: with 1.5 of 2 seconds left it is 0.25.
    const float t = m_TransitionTime > 0 ? 1.0f - m_TransitionLeft / m_TransitionTime : 1.0f;
    for (auto& [param, to] : m_To) m_SnapshotValue[param] = m_From[param] + (to - m_From[param]) * t;
    if (m_TransitionLeft <= 0) {
        // The values reached stay in m_SnapshotValue; emptying the targets marks the transition as
        // finished.
        m_From.clear();
        m_To.clear();
    }
}

void AudioMixer::OnAfterLoad() {
    m_SnapshotValue.clear();
    m_From.clear();
    m_To.clear();
    m_TransitionLeft = 0;
    m_Held.clear();
    // The cleared maps make this start from the freshly loaded defaults, and zero seconds puts the
    // start snapshot in force before the first Advance.
    if (!startSnapshot.empty()) TransitionTo(startSnapshot, 0);
}

}  // namespace hb

#pragma once
// The mixer: a tree of groups whose faders are in decibels, named exposed parameters that
// drive those faders from code (volume sliders) and snapshots that move the parameters
// together (a cutscene ducking the music).
//
// A parameter's value comes from the first of these that applies:
//   1. a value set by SetFloat (until ClearFloat hands it back);
//   2. the snapshot blend, reached by a linear glide over the transition time in unscaled
//      seconds: with weights w_i of the snapshots that name it summing to W, the weighted
//      mean when W >= 1, else sum(w_i * v_i) + (1 - W) * rest, where rest is the value in
//      the start snapshot (or the default), so a snapshot weighing in by degrees (a
//      cutscene's clip blending out) moves the parameter by degrees;
//   3. the parameter's authored default.
// Held snapshots lie over the blend: a hold glides its weight h from 0 to 1 (Hold) and
// back (Release) over its own time, and the parameters it names read blend + h * (held -
// blend). The game holds "Paused" while it is paused, whatever a cutscene blends below.
//
// A group's gain is its own fader (its parameter's value, or its fixed `volume` when it
// names no parameter) times the gains of its parents. -80 dB and below is silence. The
// audio system's group switches (the player's music and sound switches) silence a group
// by name, with everything under it (see Reaches).
#include <map>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

namespace hb {

struct AudioMixerGroup {
    std::string name;
    std::string parent;           // empty: directly under the mixer's output
    float volume = 0;             // dB; used when no parameter drives the fader
    std::string volumeParameter;  // exposed parameter that drives the fader; empty: none
};

struct AudioMixerParameter {
    std::string name;
    float value = 0;  // dB
};

struct AudioMixerSnapshot {
    std::string name;
    std::vector<AudioMixerParameter> values;  // dB per exposed parameter
};

class AudioMixer : public DataAsset {
public:
    AudioMixer();
    ~AudioMixer() override;

    // Authored.
    std::vector<AudioMixerGroup> groups;
    std::vector<AudioMixerParameter> exposedParameters;  // name and default value in dB
    std::vector<AudioMixerSnapshot> snapshots;
    std::string startSnapshot;  // applied when loaded; empty: none

    // False when no exposed parameter has that name (nothing changes).
    bool SetFloat(const std::string& parameterName, float valueDb);
    bool GetFloat(const std::string& parameterName, float& valueDb) const;
    // Returns the parameter to snapshot control.
    bool ClearFloat(const std::string& parameterName);

    [[nodiscard]] const AudioMixerGroup* FindGroup(const std::string& groupName) const;
    [[nodiscard]] const AudioMixerSnapshot* FindSnapshot(const std::string& snapshotName) const;
    // Fader of one group in dB (its own, not its parents').
    [[nodiscard]] float GroupVolumeDb(const std::string& group) const;
    // Linear gain of a group including its parents; 1 for an empty or unknown name.
    [[nodiscard]] float GroupGain(const std::string& group) const;

    // Glides to one snapshot, or to a weighted blend of several, over `seconds` of
    // unscaled time (0: at once). Unknown names and non-positive weights are skipped.
    void TransitionTo(const std::string& snapshot, float seconds);
    void TransitionToSnapshots(const std::vector<std::string>& names, const std::vector<float>& weights, float seconds);
    // Advances a running transition; the audio system calls it once per frame.
    void Advance(float unscaledDelta);
    [[nodiscard]] bool IsTransitioning() const noexcept { return m_TransitionLeft > 0; }

    // Lays `snapshot` over the blend, its weight gliding to 1 over `seconds` of unscaled
    // time; Release glides it back to 0 and then drops it. Unknown names do nothing.
    void Hold(const std::string& snapshot, float seconds);
    void Release(const std::string& snapshot, float seconds);
    // The held weight now (0 when not held).
    [[nodiscard]] float HoldWeight(const std::string& snapshot) const;

    // True when `group` is `ancestor` or lies under it.
    [[nodiscard]] bool Reaches(const std::string& group, const std::string& ancestor) const;

    void OnAfterLoad() override;

    // Every live mixer, for the audio system to advance.
    [[nodiscard]] static const std::vector<AudioMixer*>& All() noexcept;

    [[nodiscard]] static float DbToGain(float db) noexcept;

private:
    [[nodiscard]] const AudioMixerParameter* FindParameter(const std::string& parameterName) const;
    [[nodiscard]] float ParameterValue(const std::string& parameterName) const;
    // The value a parameter returns to when no snapshot weighs on it.
    [[nodiscard]] float RestingValue(const std::string& parameterName) const;

    struct HeldSnapshot {
        std::string name;
        float weight = 0;
        float target = 0;
        float speed = 0;  // weight per second; 0: at once
    };
    std::vector<HeldSnapshot> m_Held;
    std::map<std::string, float> m_Overrides;      // SetFloat values
    std::map<std::string, float> m_SnapshotValue;  // current snapshot-driven values
    std::map<std::string, float> m_From;           // values when the transition began
    std::map<std::string, float> m_To;             // blend target
    float m_TransitionTime = 0;
    float m_TransitionLeft = 0;
};

}  // namespace hb

#pragma once
// The mixer: a tree of groups whose faders are in decibels, named exposed parameters that
// drive those faders from code (volume sliders) and snapshots that move the parameters
// together (a cutscene ducking the music).
//
// A parameter's value comes from the first of these that applies:
//   1. a value set by SetFloat (until ClearFloat hands it back);
//   2. the snapshot blend (the weighted mean, in dB, of the snapshots that name it),
//      reached by a linear glide over the transition time in unscaled seconds;
//   3. the parameter's authored default.
// A group's gain is its own fader (its parameter's value, or its fixed `volume` when it
// names no parameter) times the gains of its parents. -80 dB and below is silence.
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

    void OnAfterLoad() override;

    // Every live mixer, for the audio system to advance.
    [[nodiscard]] static const std::vector<AudioMixer*>& All() noexcept;

    [[nodiscard]] static float DbToGain(float db) noexcept;

private:
    [[nodiscard]] const AudioMixerParameter* FindParameter(const std::string& parameterName) const;
    [[nodiscard]] float ParameterValue(const std::string& parameterName) const;

    std::map<std::string, float> m_Overrides;      // SetFloat values
    std::map<std::string, float> m_SnapshotValue;  // current snapshot-driven values
    std::map<std::string, float> m_From;           // values when the transition began
    std::map<std::string, float> m_To;             // blend target
    float m_TransitionTime = 0;
    float m_TransitionLeft = 0;
};

}  // namespace hb

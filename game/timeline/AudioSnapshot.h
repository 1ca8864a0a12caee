#pragma once
// Blends the audio mixer between the clips' snapshots by the clips' weights (the mixer of
// the first clip's snapshot), and lets each clip start a sound on a source and set its
// volume. A clip without a source or a snapshot skips that part.
#include <string>
#include <vector>

#include "engine/audio/AudioSnapshotRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

enum class AudioPlayMode { PlayAudio = 0, DontPlayAudio = 1, PlayAudioIfNotPlaying = 2 };

class AudioSnapshotBehaviour : public ClipBehaviour {
public:
    Ref<AudioSource> audioSource;
    Ref<AudioClip> audioClip;
    AudioSnapshotRef snapshot;
    float volume = 0;
    bool weightedVolume = false;
    AudioPlayMode audioPlayMode = AudioPlayMode::PlayAudio;

    // Starts the clip's sound when it weighs in, once until it weighs nothing again.
    void PlayStep(float weight);

private:
    bool m_Playing = false;
};

class AudioSnapshotClip : public TrackClipOf<AudioSnapshotBehaviour> {};

class AudioSnapshotMixerBehaviour : public TrackMixerOf<void, AudioSnapshotBehaviour> {
public:
    void OnPlaybackStarted() override;

protected:
    void Mix() override;

private:
    std::vector<std::string> m_Snapshots;
    std::vector<float> m_Weights;
    Ref<AudioMixer> m_Mixer;
};

class AudioSnapshotTrack : public TimelineTrackOf<AudioSnapshotClip, AudioSnapshotMixerBehaviour> {};

}  // namespace hb

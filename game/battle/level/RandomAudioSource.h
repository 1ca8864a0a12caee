#pragma once
// Plays one clip of a weighted list on the audio source of its object, replacing what
// the source played.
#include "engine/audio/AudioSource.h"
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/level/WeightedAudioList.h"

namespace hb {

class RandomAudioSource : public Component {

public:
    WeightedAudioList clips;
    bool playOnEnabled = false;

    virtual void PlayRandomClip();
    virtual void PlayRandomClip(AudioSource* source);

protected:
    void OnEnable() override;

private:
    AudioSource* LazySource();

    Ref<AudioSource> m_Source;
};

}  // namespace hb

/*
 * Keeps a list of synths copied from the templates at creation and looks them up by effect name
 * for every request. Play goes through the synth, which prepares its clip first, while PlayOneShot
 * and Stop act directly on the synth's audio source.
 */
#include "game/audio/SoundSet.h"

#include "engine/base/Log.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(SoundSet) {
    type.Base<Component>();
    type.Field("sounds", &SoundSet::sounds);
    type.Method("Play", &SoundSet::Play);
    type.Method("PlayOneShot", &SoundSet::PlayOneShot);
    type.Method("Stop", &SoundSet::Stop);
}

void SoundSet::OnCreate() {
    for (const Ref<SceneObject>& sound : sounds) {
        SceneObject* original = sound.Get();
        if (!original) continue;
        SceneObject& copy = CopyOf(*original, &Owner());
        // One template can add several synths, each found under its own effect name.
        for (SimpleFXSynth* synth : copy.GetComponentsInChildren<SimpleFXSynth>(true)) m_Synths.emplace_back(synth);
    }
}

// The first match in template order wins when two synths share a name; references whose synth is
// gone are skipped.
SimpleFXSynth* SoundSet::Find(const std::string& fxName) const {
    for (const Ref<SimpleFXSynth>& s : m_Synths)
        if (SimpleFXSynth* synth = s.Get(); synth && synth->fxName == fxName) return synth;
    return nullptr;
}

void SoundSet::Play(const std::string& fxName) {
    if (SimpleFXSynth* synth = Find(fxName)) synth->Play();
    else Log::Warning("[SOUND] '{}' has no sound named '{}'", Owner().name, fxName);
}

void SoundSet::PlayOneShot(const std::string& fxName) {
    SimpleFXSynth* synth = Find(fxName);
    if (!synth) {
        Log::Warning("[SOUND] '{}' has no sound named '{}'", Owner().name, fxName);
        return;
    }
    // Nothing is rendered here: until the synth has given its source a clip, the call does nothing
    // and logs nothing.
    AudioClip* clip = Clip(fxName);
    if (AudioSource* source = synth->audio.Get(); source && clip) source->PlayOneShot(clip);
}

void SoundSet::Stop(const std::string& fxName) {
    if (SimpleFXSynth* synth = Find(fxName))
        if (AudioSource* source = synth->audio.Get()) source->Stop();
}

AudioClip* SoundSet::Clip(const std::string& fxName) const {
    SimpleFXSynth* synth = Find(fxName);
    return synth ? synth->Clip() : nullptr;
}

}  // namespace hb

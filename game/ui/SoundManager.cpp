/*
 * Plays one-shot effects and one music track, and keeps the on/off switches of both. An effect
 * goes from PlayNamed or PlaySound through ClipOf to a source, and its overlap count stays raised
 * until a timed wait lowers it. Music goes through MusicSource; PlayMusic and FadeOutMusic only
 * start a glide, which OnFrame then moves along. A newly loaded scene decides whether the music
 * runs, by whether it holds a MainMenu. OnCreate must claim s_Instance before OnStart applies the
 * switches and subscribes to scene loads.
 */
#include "game/ui/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/services/Preferences.h"
#include "game/ui/MainMenu.h"

namespace hb {

HB_REGISTER(Sound) {
    type.Field("clip", &Sound::clip);
    type.Field("simultaneousPlayCount", &Sound::simultaneousPlayCount);
}

HB_REGISTER(SoundManager) {
    type.Base<Component>();
    RegisterEnum<PlayingState>(
        {{"Playing", PlayingState::Playing}, {"Paused", PlayingState::Paused}, {"Stopped", PlayingState::Stopped}});
    type.Field("button", &SoundManager::button);
    type.Field("BackBtn", &SoundManager::BackBtn);
    type.Field("coin", &SoundManager::coin);
    type.Field("rewarded", &SoundManager::rewarded);
    type.Field("unlock", &SoundManager::unlock);
    type.Field("gameOver", &SoundManager::gameOver);
    type.Field("tick", &SoundManager::tick);
    type.Field("background", &SoundManager::background);
    type.Field("maxSimultaneousSounds", &SoundManager::maxSimultaneousSounds);
    type.Field("bgmSource", &SoundManager::bgmSource);
    type.Field("sfxSource", &SoundManager::sfxSource);
    type.Field("specialSfxSource", &SoundManager::specialSfxSource);
    type.Field("musicState", &SoundManager::musicState);
    type.Field("library", &SoundManager::library);
    type.Field("playMusicOnStart", &SoundManager::playMusicOnStart);
    type.Field("musicFadeSeconds", &SoundManager::musicFadeSeconds);
    type.Method("PlayNamed", &SoundManager::PlayNamed);
    type.Method("PauseMusic", &SoundManager::PauseMusic);
    type.Method("ResumeMusic", &SoundManager::ResumeMusic);
    type.Method("StopMusic", &SoundManager::StopMusic);
    type.Method("FadeOutMusic", &SoundManager::FadeOutMusic);
    type.Method("SetMusicOn", &SoundManager::SetMusicOn);
    type.Method("SetSoundOn", &SoundManager::SetSoundOn);
    type.Method("ToggleMusic", &SoundManager::ToggleMusic);
    type.Method("ToggleSound", &SoundManager::ToggleSound);
}

// A function-local static is made on first use and belongs to no manager, so listeners can
// subscribe before one exists and stay subscribed after it is gone.
Event<bool>& SoundManager::MusicStatusChanged() {
    static Event<bool> changed;
    return changed;
}

Event<bool>& SoundManager::SoundStatusChanged() {
    static Event<bool> changed;
    return changed;
}

SoundManager* SoundManager::Instance() noexcept { return hb::IsAlive(s_Instance) ? s_Instance : nullptr; }

void SoundManager::OnCreate() {
    if (Instance()) {
        // Freed at the end of the frame, never inside its own creation step.
        Engine::Current().Destroy(&Owner());
        return;
    }
    s_Instance = this;
    Engine::Current().KeepAcrossScenes(Owner());
}

void SoundManager::OnStart() {
    // A duplicate is removed only at the end of the frame; without this test it could start the
    // music and subscribe as well.
    if (s_Instance != this) return;
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
    if (playMusicOnStart && musicState == PlayingState::Stopped) PlayMusic(background, true);
    m_SceneToken = Engine::Current().Scenes().sceneLoaded.Subscribe([this](Scene& scene) { OnSceneLoaded(scene); });
}

void SoundManager::OnSceneLoaded(Scene& scene) {
    std::vector<MainMenu*> menus;
    scene.FindComponents(menus, true);
    // Going from menu to menu leaves playing or paused music alone. A fade-out under way already
    // counts as Stopped, so the music starts again.
    if (menus.empty()) FadeOutMusic(musicFadeSeconds);
    else if (playMusicOnStart && musicState == PlayingState::Stopped) PlayMusic(background, true);
}

// m_Running holds one entry per play, so a sound listed three times has its count lowered by
// three.
void SoundManager::OnDisable() {
    // The waits that would lower the counts stop with the object: lower them now.
    for (Sound* sound : m_Running) sound->simultaneousPlayCount = std::max(0, sound->simultaneousPlayCount - 1);
    m_Running.clear();
}

void SoundManager::OnDestroy() {
    if (m_SceneToken) Engine::Current().Scenes().sceneLoaded.Unsubscribe(m_SceneToken);
    // A duplicate being destroyed must leave the first manager's pointer in place.
    if (s_Instance == this) s_Instance = nullptr;
}

AudioClip* SoundManager::ClipOf(const Sound& sound) const {
    SoundSet* set = library.Get();
    AudioClip* clip = set ? set->Clip(sound.clip) : nullptr;
    return clip ? clip : SimpleFXSynth::CachedClip(sound.clip);
}

// The fallback looks up the effect of background, whatever sound PlayMusic was given, so pause,
// fade and stop all reach the same source.
AudioSource* SoundManager::MusicSource() const {
    if (AudioSource* source = bgmSource.Get()) return source;
    SoundSet* set = library.Get();
    SimpleFXSynth* synth = set ? set->Find(background.clip) : nullptr;
    return synth ? synth->audio.Get() : nullptr;
}

Sound* SoundManager::Find(const std::string& soundName) {
    for (Sound* sound : {&button, &BackBtn, &coin, &rewarded, &unlock, &gameOver, &tick, &background})
        if (sound->clip == soundName) return sound;
    return nullptr;
}

void SoundManager::PlayNamed(const std::string& soundName) {
    if (Sound* sound = Find(soundName)) PlaySound(*sound, false, true, 1.0f);
    else Log::Warning("[SOUND] The sound manager has no sound named '{}'", soundName);
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
    if (!IsActiveAndEnabled() || sound.simultaneousPlayCount >= maxSimultaneousSounds) return;
    AudioClip* clip = ClipOf(sound);
    AudioSource* special = specialSfxSource.Get();
    AudioSource* source = isSpecialSound && special ? special : sfxSource.Get();
    if (!clip || !source) return;
    const int before = sound.simultaneousPlayCount;
    sound.simultaneousPlayCount = before + 1;
    // With a scale of 1 and two plays running, before is 2 and the third plays at 1/3.
    const float volume = autoScaleVolume ? maxVolumeScale / static_cast<float>(before + 1) : maxVolumeScale;
    source->PlayOneShot(clip, volume);
    // The pointer is kept until the wait ends, so the Sound must outlive it; the manager's own
    // members do.
    m_Running.push_back(&sound);
    Sound* played = &sound;
    // 44100 samples at 22050 Hz give 2 seconds, so the count falls after 1.4; max keeps a zero
    // frequency from dividing by zero.
    const float seconds = static_cast<float>(clip->Samples()) / static_cast<float>(std::max(1, clip->Frequency()));
    RunAfter(0.7f * seconds, [this, played] {
        auto it = std::find(m_Running.begin(), m_Running.end(), played);
        // OnDisable may have cleared the list and lowered the counts already; a missing entry
        // means there is nothing left to lower.
        if (it == m_Running.end()) return;
        m_Running.erase(it);
        played->simultaneousPlayCount = std::max(0, played->simultaneousPlayCount - 1);
    });
}

void SoundManager::PlayMusic(Sound& sound, bool loop) {
    AudioSource* source = MusicSource();
    AudioClip* clip = ClipOf(sound);
    if (!source || !clip) return;
    // Read once, before the fades touch it; a later reading could catch 0 or a half-faded level
    // and make that the target.
    if (m_MusicVolume < 0) m_MusicVolume = source->volume;
    source->clip = clip;
    source->loop = loop;
    // Rises from silence, so a change of scene never starts the music with a jump.
    source->volume = 0;
    source->Play();
    m_MusicFade.Start(*source, m_MusicVolume, musicFadeSeconds, false);
    musicState = PlayingState::Playing;
}

// A repeated call during the fade finds Stopped and does not start the glide over.
void SoundManager::FadeOutMusic(float seconds) {
    AudioSource* source = MusicSource();
    if (source && musicState != PlayingState::Stopped) {
        if (m_MusicVolume < 0) m_MusicVolume = source->volume;
        m_MusicFade.Start(*source, 0, seconds, true);
    }
    musicState = PlayingState::Stopped;
}

void SoundManager::OnFrame() {
    // Unscaled time keeps the fade moving while game time is slowed or stopped.
    if (AudioSource* source = MusicSource()) m_MusicFade.Step(*source, Time::UnscaledDeltaTime());
}

void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (AudioSource* source = MusicSource()) source->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    if (AudioSource* source = MusicSource()) source->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    // Cancelled first, so no later frame moves the volume after the authored level is put back.
    m_MusicFade.Cancel();
    if (AudioSource* source = MusicSource()) {
        source->Stop();
        if (m_MusicVolume >= 0) source->volume = m_MusicVolume;
    }
    musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() { return Preferences::GetInt(k_MusicPreference, 1) == 0; }

bool SoundManager::IsSoundOff() { return Preferences::GetInt(k_SoundPreference, 1) == 0; }

// Only reads the preferences: nothing is written and no event is raised, unlike in the setters.
void SoundManager::ApplyStoredSwitches() {
    AudioSystem& audio = AudioSystem::Of(Engine::Current());
    audio.SwitchGroup(k_MusicGroup, !IsMusicOff());
    audio.SwitchGroup(k_EffectsGroup, !IsSoundOff());
}

void SoundManager::SetMusicOn(bool on) {
    // The old value is read before it is overwritten, so listeners hear only real changes, though
    // the group is set on every call. By the time they run, IsMusicOff gives the new answer.
    const int32_t stored = Preferences::GetInt(k_MusicPreference, 1);
    Preferences::SetInt(k_MusicPreference, on ? 1 : 0);
    AudioSystem::Of(Engine::Current()).SwitchGroup(k_MusicGroup, on);
    if (stored != (on ? 1 : 0)) MusicStatusChanged().Raise(on);
}

void SoundManager::SetSoundOn(bool on) {
    const int32_t stored = Preferences::GetInt(k_SoundPreference, 1);
    Preferences::SetInt(k_SoundPreference, on ? 1 : 0);
    AudioSystem::Of(Engine::Current()).SwitchGroup(k_EffectsGroup, on);
    if (stored != (on ? 1 : 0)) SoundStatusChanged().Raise(on);
}

}  // namespace hb

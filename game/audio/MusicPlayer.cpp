/*
 * Cross-fades between two audio sources, created on demand under one object that is kept across
 * scenes. Play sends the front deck towards silence, makes the other one the front and starts the
 * new theme there, while OnFrame moves both volumes. A loaded scene without a SceneMusic fades the
 * front deck out.
 */
#include "game/audio/MusicPlayer.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/audio/SceneMusic.h"

namespace hb {

HB_REGISTER(MusicPlayer) {
    type.Base<Component>();
    type.Field("fadeSeconds", &MusicPlayer::fadeSeconds);
    type.Method("FadeOut", &MusicPlayer::FadeOut);
}

MusicPlayer* MusicPlayer::Instance() noexcept { return hb::IsAlive(s_Instance) ? s_Instance : nullptr; }

MusicPlayer& MusicPlayer::Shared() {
    if (MusicPlayer* live = Instance()) return *live;
    Engine& engine = Engine::Current();
    SceneObject& object = engine.CreateObject("MusicPlayer");
    engine.KeepAcrossScenes(object);
    auto& player = object.AddComponent<MusicPlayer>();
    // Only this line sets the shared instance; a player added any other way is not returned by
    // Instance.
    s_Instance = &player;
    return player;
}

void MusicPlayer::OnStart() {
    // Play may already have called this, so the token check prevents a second subscription.
    if (!m_SceneToken)
        m_SceneToken = Engine::Current().Scenes().sceneLoaded.Subscribe([this](Scene& scene) { OnSceneLoaded(scene); });
}

void MusicPlayer::OnDestroy() {
    // The listener captures this, so it must not outlive the player.
    if (m_SceneToken) Engine::Current().Scenes().sceneLoaded.Unsubscribe(m_SceneToken);
    m_SceneToken = 0;
    if (s_Instance == this) s_Instance = nullptr;
}

MusicPlayer::Deck& MusicPlayer::MakeDeck(size_t index) {
    Deck& deck = m_Decks[index];
    if (!deck.source) {
        SceneObject& child = Engine::Current().CreateObject(index == 0 ? "DeckA" : "DeckB", &Owner());
        deck.source = &child.AddComponent<AudioSource>();
    }
    return deck;
}

void MusicPlayer::Play(SimpleFXSynth& theme, float seconds) {
    // A player made by Shared can be asked to play before its OnStart has run; subscribing here
    // means no scene load is missed.
    if (!m_SceneToken) OnStart();
    // Themes are matched by effect name, so another synth with the same name counts as the same
    // music: its clip carries on and only the volume target is renewed.
    if (m_Decks[m_Front].theme == theme.fxName && m_Decks[m_Front].source) {
        // Asked again while it fades out (a scene reloaded): bring it back up.
        Deck& deck = m_Decks[m_Front];
        if (const AudioSource* own = theme.GetComponent<AudioSource>())
            deck.fade.Start(*deck.source, own->volume, seconds, false);
        return;
    }
    const AudioSource* own = theme.GetComponent<AudioSource>();
    if (!own) {
        Log::Warning("[MUSIC] The theme '{}' has no audio source to take its route from", theme.fxName);
        return;
    }
    Deck& old = MakeDeck(m_Front);
    if (old.source->IsPlaying()) old.fade.Start(*old.source, 0, seconds, true);
    old.theme.clear();

    // Nothing plays at first, so the first theme goes to deck 1 after deck 0 has been created
    // idle.
    m_Front = 1 - m_Front;
    Deck& next = MakeDeck(m_Front);
    AudioSource& source = *next.source;
    // This deck may still be fading from the change before; a third theme within the fade cuts
    // that one off.
    source.Stop();
    source.clip = &theme.RenderedClip();
    source.outputMixer = own->outputMixer;
    source.outputGroup = own->outputGroup;
    source.loop = own->loop;
    source.mute = own->mute;
    // Silent before Play, so no full-volume burst is heard ahead of the fade.
    source.volume = 0;
    source.Play();
    next.fade.Start(source, own->volume, seconds, false);
    next.theme = theme.fxName;
    Log::Debug("[MUSIC] '{}' fades in over {} s", theme.fxName, seconds);
}

void MusicPlayer::FadeOut(float seconds) {
    Deck& deck = m_Decks[m_Front];
    if (deck.theme.empty()) return;
    if (deck.source) deck.fade.Start(*deck.source, 0, seconds, true);
    Log::Debug("[MUSIC] '{}' fades out over {} s", deck.theme, seconds);
    // Cleared after the log line that prints it. From here Current is empty, and a request for the
    // same theme starts it afresh on the other deck.
    deck.theme.clear();
}

void MusicPlayer::OnFrame() {
    // Unscaled time keeps fades at their real length while game time is slowed or paused.
    const float dt = Time::UnscaledDeltaTime();
    for (Deck& deck : m_Decks)
        if (AudioSource* source = deck.source.Get()) deck.fade.Step(*source, dt);
}

void MusicPlayer::OnSceneLoaded(Scene& scene) {
    std::vector<SceneMusic*> music;
    scene.FindComponents(music, false);
    // A scene with a SceneMusic is left alone here, so its theme can cross-fade from the one still
    // playing.
    if (music.empty()) FadeOut(fadeSeconds);
}

}  // namespace hb

/*
 * Starts the scene's first theme, has the others rendered one at a time from the frame update, and
 * switches themes through the shared music player. A delayed switch is a pending name with a
 * countdown, and an empty name means none is waiting. There is a single pending slot, so a newer
 * request, immediate or delayed, displaces the one waiting.
 */
#include "game/audio/SceneMusic.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/audio/MusicPlayer.h"

namespace hb {

HB_REGISTER(EndMusic) {
    type.Field("music", &EndMusic::music);
    type.Field("victory", &EndMusic::victory);
    type.Field("defeat", &EndMusic::defeat);
}

void EndMusic::Play(bool won) const {
    const std::string& theme = won ? victory : defeat;
    if (SceneMusic* scene = music.Get(); scene && !theme.empty()) scene->PlayLater(theme);
}

HB_REGISTER(SceneMusic) {
    type.Base<Component>();
    type.Field("themes", &SceneMusic::themes);
    type.Field("fadeSeconds", &SceneMusic::fadeSeconds);
    type.Field("laterSeconds", &SceneMusic::laterSeconds);
    type.Method("Play", &SceneMusic::Play);
    type.Method("PlayLater", &SceneMusic::PlayLater);
}

void SceneMusic::OnStart() {
    if (!themes.empty() && themes.front()) Play(themes.front()->fxName);
    m_Prepared = 1;
}

void SceneMusic::PrepareLaterThemes() {
    // The themes wired for later (a last wave, the end screens) render one after another
    // once the first is whole, so they neither slow its worker down (it must finish
    // before its opening is played out) nor make a later switch wait.
    if (m_Prepared >= themes.size()) return;
    if (SimpleFXSynth* first = themes.front().Get(); first && !first->RenderedClip().IsFilled()) return;
    // With m_Prepared at 2, themes[1] must be filled before themes[2] starts; at 1 the check above
    // has covered themes[0].
    if (m_Prepared > 1)
        if (SimpleFXSynth* last = themes[m_Prepared - 1].Get(); last && !last->RenderedClip().IsFilled()) return;
    if (SimpleFXSynth* theme = themes[m_Prepared].Get()) theme->Prepare();
    // An unset reference is counted too, so it cannot hold up the themes behind it.
    ++m_Prepared;
}

SimpleFXSynth* SceneMusic::Find(const std::string& fxName) const {
    for (const Ref<SimpleFXSynth>& theme : themes)
        if (SimpleFXSynth* synth = theme.Get(); synth && synth->fxName == fxName) return synth;
    return nullptr;
}

void SceneMusic::Play(const std::string& fxName) {
    // Cleared before the lookup, so even an unknown name cancels the waiting switch.
    m_Pending.clear();
    SimpleFXSynth* theme = Find(fxName);
    if (!theme) {
        Log::Warning("[MUSIC] '{}' has no theme named '{}'", Owner().name, fxName);
        return;
    }
    MusicPlayer::Shared().Play(*theme, fadeSeconds);
}

void SceneMusic::PlayLater(const std::string& fxName) {
    m_Pending = fxName;
    m_PendingLeft = laterSeconds;
}

void SceneMusic::OnFrame() {
    PrepareLaterThemes();
    if (m_Pending.empty()) return;
    m_PendingLeft -= Time::UnscaledDeltaTime();
    // Play clears m_Pending before it reads its argument, so it needs a copy: a reference to the
    // member would be empty by the lookup.
    if (m_PendingLeft <= 0) Play(std::string(m_Pending));
}

}  // namespace hb

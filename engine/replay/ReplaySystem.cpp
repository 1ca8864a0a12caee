/*
 * Switches a scene between live play, recording and replay. Scene activation decides which: a
 * waiting replay for that scene starts, otherwise a recording may. Recording then appends a delta
 * and an input capture at each frame's beginning, while in a replay the engine and the input
 * system pull theirs through FramesPerStep, NextDelta and Feed, which share one cursor. The
 * frame's end closes either one, taking the state hash before the events that report it.
 */
#include "engine/replay/ReplaySystem.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/content/StateHash.h"
#include "engine/display/Screen.h"
#include "engine/input/Input.h"

namespace hb {

// The scenes unload before the systems go, which stops a running replay (OnSceneUnloading).
ReplaySystem::~ReplaySystem() {
    // The engine holds a plain pointer to this object, so it is cleared here; a feed set by
    // someone else stays.
    if (m_Engine.GetFrameFeed() == this) m_Engine.SetFrameFeed(nullptr);
}

void ReplaySystem::Play(FrameRecording recording) {
    StopReplay();
    m_Replay = std::make_unique<Replay>(std::move(recording));
    // StopReplay returns before its own reset when no replay was running, so a speed chosen
    // earlier has to be cleared here too.
    m_Speed = 1;
}

// A value not in k_Speeds, such as 3, leaves the speed as it was.
void ReplaySystem::SetSpeed(int framesPerShownFrame) noexcept {
    if (std::find(std::begin(k_Speeds), std::end(k_Speeds), framesPerShownFrame) != std::end(k_Speeds))
        m_Speed = framesPerShownFrame;
}

void ReplaySystem::StopReplay() {
    if (!m_Replay) return;
    // Taking the replay out of the member first makes IsReplaying false and a nested call
    // harmless, while the object itself lives until this function returns.
    const std::unique_ptr<Replay> replay = std::move(m_Replay);
    // A replay still waiting for its scene has set no feed and no screen size, so dropping it is
    // enough.
    if (!replay->running) return;
    if (m_Engine.GetFrameFeed() == this) m_Engine.SetFrameFeed(nullptr);
    if (auto* input = m_Engine.GetSystem<InputSystem>()) input->SetFeed(nullptr);
    // If the screen no longer has the replay's size, the window was resized since, and that newer
    // size stays.
    if (Screen::Width() == replay->setWidth && Screen::Height() == replay->setHeight)
        Screen::SetSize(replay->liveWidth, replay->liveHeight);
    m_Speed = 1;
}

void ReplaySystem::OnSceneActivating(Scene& scene) {
    m_Recording.reset();
    m_FinishAsked = m_Finished = false;
    if (m_Replay && !m_Replay->running) {
        // A replay is for the very next scene: one that never came (its load failed, another
        // scene was asked for after it) must not start when the battle is played later.
        if (scene.Name() == m_Replay->recording.scene) {
            StartReplay();
            return;
        }
        m_Replay.reset();
    }
    if (m_Recorded && m_Recorded(scene)) StartRecording(scene);
}

void ReplaySystem::StartRecording(const Scene& scene) {
    m_Recording = std::make_unique<FrameRecording>();
    FrameRecording& r = *m_Recording;
    r.scene = scene.Name();
    r.seed = Random::NextUInt();
    Random::InitState(r.seed);
    TimeState& time = m_Engine.TimeData();
    // Time left over from the scene before would move the physics steps to other frames than in
    // the replay.
    time.fixedAccumulator = 0;
    r.realTime = time.realTime;
    r.gameTime = time.gameTime;
}

void ReplaySystem::StartReplay() {
    Replay& replay = *m_Replay;
    const FrameRecording& r = replay.recording;
    Random::InitState(r.seed);
    TimeState& time = m_Engine.TimeData();
    time.fixedAccumulator = 0;
    time.realTime = r.realTime;
    time.gameTime = r.gameTime;
    // Starting with both sizes equal lets the first Feed notice a window resized since this point.
    replay.liveWidth = replay.setWidth = Screen::Width();
    replay.liveHeight = replay.setHeight = Screen::Height();
    replay.running = true;
    m_Engine.SetFrameFeed(this);
    InputSystem* input = m_Engine.GetSystem<InputSystem>();
    if (!input) input = &InstallInput(m_Engine, nullptr);
    input->SetFeed(this);
}

void ReplaySystem::OnSceneUnloading(Scene& scene) {
    if (&scene != m_Engine.Scenes().ActiveScene()) return;  // the kept scene, at the very end
    // A waiting replay must outlast the unloading of the scene before its own, so only a running
    // one stops.
    if (m_Replay && m_Replay->running) StopReplay();
}

void ReplaySystem::OnFrameBegin() {
    if (!IsRecording()) return;
    Input::State().Capture(m_Frame);
    m_Recording->AddFrame(Time::UnscaledDeltaTime(), m_Frame);
}

void ReplaySystem::OnFrameEnd() {
    if (m_FinishAsked && IsRecording()) {
        m_FinishAsked = false;
        // Set before the event, so listeners find IsRecording false while Recording still answers
        // the finished data, until the next activation.
        m_Finished = true;
        m_Recording->finalStateHash = SceneHash();
        if (recordingFinished.HasSubscribers()) recordingFinished.Raise(*m_Recording);
    }
    if (m_Replay && m_Replay->running && m_Replay->cursor.AtEnd()) EndReplay();
}

void ReplaySystem::EndReplay() {
    if (replayEnding.HasSubscribers()) replayEnding.Raise();
    ReplayResult result;
    // Copied out now because StopReplay destroys the recording.
    result.recordedHash = m_Replay->recording.finalStateHash;
    result.stateHash = SceneHash();
    StopReplay();
    if (replayEnded.HasSubscribers()) replayEnded.Raise(result);
}

uint64_t ReplaySystem::SceneHash() const {
    const Scene* scene = m_Engine.Scenes().ActiveScene();
    return scene ? ComputeStateHash(*scene) : 0;
}

int ReplaySystem::FramesPerStep() {
    if (!m_Replay) return 1;
    const int64_t left = m_Replay->recording.FrameCount() - m_Replay->cursor.Played();
    // With speed 4 and 2 frames left this gives 2, so the cursor is not run past the end; with
    // none left it still gives 1.
    return static_cast<int>(std::clamp<int64_t>(left, 1, m_Speed));
}

float ReplaySystem::NextDelta() { return m_Replay ? m_Replay->cursor.NextDelta() : 0.0f; }

void ReplaySystem::Feed(InputState& game) {
    if (!m_Replay || m_Replay->cursor.AtEnd()) return;
    Replay& replay = *m_Replay;
    // A size the replay did not set came from the window: it is the one to give back.
    if (Screen::Width() != replay.setWidth || Screen::Height() != replay.setHeight) {
        // If the replay set 1280 by 720 and the screen now reads 1600 by 900, the latter is what
        // StopReplay restores.
        replay.liveWidth = Screen::Width();
        replay.liveHeight = Screen::Height();
    }
    const InputFrame& frame = replay.cursor.NextInput();
    game.Restore(frame);
    Screen::SetSize(frame.screenWidth, frame.screenHeight);
    // Read back instead of copied from the frame, so the next comparison is with what Screen
    // really reports.
    replay.setWidth = Screen::Width();
    replay.setHeight = Screen::Height();
}

ReplaySystem& InstallReplay(Engine& engine) {
    if (auto* existing = engine.GetSystem<ReplaySystem>()) return *existing;
    return engine.AddSystem(std::make_unique<ReplaySystem>(engine));
}

}  // namespace hb

#pragma once
// Records scenes from their first frame and plays a recording again, frame for frame.
//
// What makes a replay end where the recording did:
// - the random state: when a recorded scene activates (before any of its creation steps)
//   both streams restart from a seed drawn from the run's shared generator, and the
//   replay restarts them from the same seed;
// - the clocks: the replay starts the real and game clocks where the recording started
//   them, and both start on a whole physics step, so every time the scene reads (gesture
//   timers, fades, trails) is the same number;
// - the frames: each frame's real delta, and what the game read of the devices in it,
//   the screen's size included (engine/input: InputFrame), recorded at the input
//   system's boundary; a replay feeds both in place of the clock and the devices, which
//   are still read into the input system's device state for the replay's own controls.
//   At a higher speed a Step runs two or four recorded frames and draws the last one,
//   never one frame with a longer delta.
// The hash of the recorded scene's state (`ComputeStateHash`, what `--state-hash` prints,
// over that scene alone: the scene kept across scene changes holds what came before it,
// such as the menu's music fading out, which a replay does not play again) is taken at
// the end of the frame a recording is finished in, and again at the end of the replay's
// last frame; `replayEnded` says whether they agree.
#include <functional>
#include <memory>

#include "engine/base/Event.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/FrameRecording.h"
#include "engine/scene/Engine.h"

namespace hb {

struct ReplayResult {
    uint64_t stateHash = 0;     // at the end of the replay's last frame
    uint64_t recordedHash = 0;  // the recording's
    [[nodiscard]] bool Matches() const noexcept { return stateHash == recordedHash; }
};

class ReplaySystem final : public EngineSystem, private FrameFeed, private InputFeed {
public:
    static constexpr int k_Speeds[] = {1, 2, 4};

    explicit ReplaySystem(Engine& engine) : m_Engine(engine) {}
    ~ReplaySystem() override;
    ReplaySystem(const ReplaySystem&) = delete;
    ReplaySystem& operator=(const ReplaySystem&) = delete;

    // The scenes recorded from their activation; none without it.
    void SetRecordedScenes(std::function<bool(const Scene&)> which) { m_Recorded = std::move(which); }

    // --- Recording -------------------------------------------------------------------
    [[nodiscard]] bool IsRecording() const noexcept { return m_Recording && !m_Finished; }
    // The recording so far (null when the scene is not recorded).
    [[nodiscard]] const FrameRecording* Recording() const noexcept { return m_Recording.get(); }
    // Ends the recording with this frame: at its end the state hash is taken into the
    // recording and `recordingFinished` raised. Nothing happens when nothing is recorded.
    void FinishRecording() noexcept { m_FinishAsked = IsRecording(); }
    Event<const FrameRecording&> recordingFinished;

    // --- Replay ----------------------------------------------------------------------
    // Plays `recording` from the next scene to activate, when that is its scene (the caller
    // loads it); another scene activating first drops it.
    void Play(FrameRecording recording);
    // From the Play until the replay ends or stops.
    [[nodiscard]] bool IsReplaying() const noexcept { return m_Replay != nullptr; }
    // Recorded frames run for each frame shown: 1, 2 or 4.
    [[nodiscard]] int Speed() const noexcept { return m_Speed; }
    void SetSpeed(int framesPerShownFrame) noexcept;
    // The devices take over at once; no result is reported.
    void StopReplay();
    // At the end of the replay's last frame: first `replayEnding` (the replay's own
    // controls put themselves away, so the state reads as the recorded one did), then the
    // hash, then `replayEnded`; the devices have taken over by then.
    Event<> replayEnding;
    Event<const ReplayResult&> replayEnded;

    void OnFrameBegin() override;
    void OnSceneActivating(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnFrameEnd() override;

private:
    int FramesPerStep() override;
    float NextDelta() override;
    void Feed(InputState& game) override;
    void StartRecording(const Scene& scene);
    void StartReplay();
    void EndReplay();
    [[nodiscard]] uint64_t SceneHash() const;

    Engine& m_Engine;
    std::function<bool(const Scene&)> m_Recorded;
    std::unique_ptr<FrameRecording> m_Recording;
    InputFrame m_Frame;  // this frame's input as captured; kept for its room
    bool m_FinishAsked = false;
    bool m_Finished = false;

    struct Replay {
        FrameRecording recording;
        FrameRecording::Cursor cursor{recording};
        bool running = false;
        int liveWidth = 0, liveHeight = 0;  // the window's own size, given back at the end
        int setWidth = 0, setHeight = 0;    // the size the replay last gave the screen
        explicit Replay(FrameRecording r) : recording(std::move(r)) {}
    };
    std::unique_ptr<Replay> m_Replay;
    int m_Speed = 1;
};

// Adds the replay system to `engine` once and answers it.
ReplaySystem& InstallReplay(Engine& engine);

}  // namespace hb

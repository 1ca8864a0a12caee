#pragma once
// One scene's play from its first frame, as much as a replay needs to play it again
// exactly: the seed its random state restarted from, the clocks it started at, every
// frame's real delta and what the game read of the devices in every frame, and the state
// hash it ended with.
//
// Kept small, since a battle runs for minutes at the window's rate: the deltas as runs of
// equal values (a varint count each), the input as the changes from one frame to the
// next (a frame where nothing changed is one byte). Values are stored bit for bit.
//
// Payload layout (integers little-endian, varints of 7 bits a byte, low first):
//   u32 seed, f64 real time, f64 game time, u64 final state hash,
//   varint frame count, varint run count, runs of (f32 delta, varint count),
//   varint input bytes, then per frame a varint mask of the changed fields, each changed
//   field in mask order (FrameRecording.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/replay/Bytes.h"

namespace hb {

// A payload that is no recording (damaged, cut short, values out of range): the codec's
// own error, so whatever refuses the bytes, the reader of the payload throws one kind.
using FrameRecordingError = RecordingFormatError;

class FrameRecording {
public:
    // The payload's own layout; a reader refuses others.
    static constexpr uint32_t k_Version = 1;
    // Longer recordings are refused when read: over an hour at 240 frames a second.
    static constexpr int64_t k_MaxFrames = 1'000'000;

    std::string scene;  // not in the payload: the file's key
    uint32_t seed = 0;
    double realTime = 0;  // Time::RealTimeSinceStartup at the first frame
    double gameTime = 0;  // Time::GameTime at the first frame
    uint64_t finalStateHash = 0;

    void AddFrame(float realDelta, const InputFrame& input);
    [[nodiscard]] int64_t FrameCount() const noexcept { return m_Frames; }

    [[nodiscard]] std::string Encode() const;
    // Reads and checks a whole payload; throws FrameRecordingError naming the problem.
    [[nodiscard]] static FrameRecording Decode(std::string_view payload);

    // Plays the frames back in order.
    class Cursor {
    public:
        explicit Cursor(const FrameRecording& recording) noexcept : m_Recording(&recording) {}
        [[nodiscard]] int64_t Played() const noexcept { return m_Played; }
        [[nodiscard]] bool AtEnd() const noexcept { return m_Played >= m_Recording->m_Frames; }
        // The next frame's delta; the frame's input follows with NextInput.
        [[nodiscard]] float NextDelta();
        [[nodiscard]] const InputFrame& NextInput();

    private:
        const FrameRecording* m_Recording;
        int64_t m_Played = 0;
        size_t m_Run = 0;
        uint64_t m_InRun = 0;
        size_t m_InputOffset = 0;
        InputFrame m_Input;
    };

private:
    struct DeltaRun {
        float delta = 0;
        uint64_t count = 0;
    };
    std::vector<DeltaRun> m_Deltas;
    std::string m_Input;  // the frames' changes, encoded
    InputFrame m_Last;    // the last frame added
    int64_t m_Frames = 0;
};

}  // namespace hb

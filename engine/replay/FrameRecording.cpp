/*
 * Stores a run of input frames compactly and plays them back. AddFrame writes each frame as a bit
 * mask and the fields that differ from the frame before, and keeps the frame times apart as runs
 * of equal deltas. Encode puts both behind a small header; Decode checks the whole payload,
 * reading each frame once, before it returns a recording. A Cursor then applies the same changes
 * one by one. Since each frame builds on the one before, frames can only be read in order from the
 * first, and WriteChanges and ReadChanges must agree on field order and on what is cleared between
 * frames.
 */
#include "engine/replay/FrameRecording.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace hb {
namespace {

// Fields of a frame, in the order a frame's changes are written.
enum Field : uint32_t {
    k_Held = 1u << 0,      // the keys whose held flag flipped
    k_Down = 1u << 1,      // the keys down this frame, all of them
    k_Up = 1u << 2,        // the keys up this frame, all of them
    k_Mouse = 1u << 3,     // presence, then the three button masks
    k_Position = 1u << 4,  // f32 x, y
    k_Delta = 1u << 5,     // f32 x, y
    k_Wheel = 1u << 6,     // f32 x, y
    k_Touches = 1u << 7,   // count, then finger, position, delta, phase of each
    k_Pad = 1u << 8,       // touch support, then four f32
    k_Text = 1u << 9,      // varint length, bytes
    k_Screen = 1u << 10,   // varint width, height
    // All eleven field bits set (2047), so a mask no larger than this holds no unknown bit.
    k_AllFields = (1u << 11) - 1,
};

// Limits a reader holds a frame to, beyond which a payload is damaged.
constexpr uint64_t k_MaxTouches = 64;
constexpr uint64_t k_MaxText = 4096;
constexpr uint64_t k_MaxScreenSide = 1 << 16;

// A varint of at most `limit`, else the recording is damaged (`what` says where).
uint64_t Count(ByteReader& in, uint64_t limit, const char* what) {
    const uint64_t v = in.VarU64();
    if (v > limit) throw FrameRecordingError(std::string("the recording's ") + what + " is out of range");
    return v;
}

void WritePair(ByteWriter& out, Vector2 v) {
    out.F32(v.x);
    out.F32(v.y);
}

// x has to be taken from the reader before y, the order in which WritePair put them.
Vector2 ReadPair(ByteReader& in) {
    const float x = in.F32();
    return {x, in.F32()};
}

template <size_t N>
void WriteKeys(ByteWriter& out, const std::bitset<N>& keys) {
    // The count goes first because the key list has no end mark: keys 3 and 10 are written as 2,
    // 3, 10.
    out.VarU64(keys.count());
    for (size_t i = 0; i < N; ++i)
        if (keys[i]) out.VarU64(i);
}

template <size_t N>
std::bitset<N> ReadKeys(ByteReader& in) {
    std::bitset<N> keys;
    const uint64_t count = Count(in, N, "key count");
    // The limit is N - 1 because bitset::set throws its own out_of_range for a larger index. A key
    // listed twice is simply set once.
    for (uint64_t i = 0; i < count; ++i) keys.set(static_cast<size_t>(Count(in, N - 1, "key")));
    return keys;
}

// Button i becomes bit i, so buttons 0 and 2 give 5. The mask is one byte, which leaves room for
// eight buttons at most.
uint8_t ButtonMask(const std::array<bool, k_MouseButtonCount>& buttons) {
    uint8_t mask = 0;
    for (size_t i = 0; i < buttons.size(); ++i) mask |= static_cast<uint8_t>(buttons[i] << i);
    return mask;
}

std::array<bool, k_MouseButtonCount> Buttons(uint8_t mask) {
    std::array<bool, k_MouseButtonCount> buttons{};
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i] = (mask >> i) & 1u;
    return buttons;
}

// Compares bits, not values: a change from 0 to -0 is recorded, and a NaN that stays the same is
// not written again each frame, as it would be with ==.
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void WriteChanges(ByteWriter& out, const InputFrame& was, const InputFrame& now) {
    // The mask is worked out in full before anything is written, because the reader needs it first
    // to know which fields follow.
    uint32_t mask = 0;
    if (now.held != was.held) mask |= k_Held;
    // Edges belong to their frame: a reader starts every frame without them.
    if (now.down.any()) mask |= k_Down;
    if (now.up.any()) mask |= k_Up;
    if (now.mousePresent != was.mousePresent || now.buttonHeld != was.buttonHeld || now.buttonDown != was.buttonDown ||
        now.buttonUp != was.buttonUp)
        mask |= k_Mouse;
    if (!SameBits(now.mousePosition, was.mousePosition)) mask |= k_Position;
    if (!SameBits(now.mouseDelta, was.mouseDelta)) mask |= k_Delta;
    if (!SameBits(now.wheel, was.wheel)) mask |= k_Wheel;
    // AddFrame empties the touches of the earlier frame, so this bit is set whenever there is a
    // touch now, even one that has not moved.
    if (now.touches != was.touches || !now.touches.empty()) mask |= k_Touches;
    if (now.touchSupported != was.touchSupported || std::memcmp(&now.pad, &was.pad, sizeof now.pad) != 0) mask |= k_Pad;
    if (now.text != was.text) mask |= k_Text;
    if (now.screenWidth != was.screenWidth || now.screenHeight != was.screenHeight) mask |= k_Screen;

    out.VarU64(mask);
    // Only the flips are written: going from keys A and B held to B and C held writes A and C, and
    // a key that stays held costs nothing.
    if (mask & k_Held) WriteKeys(out, now.held ^ was.held);
    if (mask & k_Down) WriteKeys(out, now.down);
    if (mask & k_Up) WriteKeys(out, now.up);
    if (mask & k_Mouse) {
        out.U8(now.mousePresent);
        out.U8(ButtonMask(now.buttonHeld));
        out.U8(ButtonMask(now.buttonDown));
        out.U8(ButtonMask(now.buttonUp));
    }
    if (mask & k_Position) WritePair(out, now.mousePosition);
    if (mask & k_Delta) WritePair(out, now.mouseDelta);
    if (mask & k_Wheel) WritePair(out, now.wheel);
    if (mask & k_Touches) {
        out.VarU64(now.touches.size());
        for (const Touch& t : now.touches) {
            out.VarU64(static_cast<uint32_t>(t.fingerId));
            WritePair(out, t.position);
            WritePair(out, t.deltaPosition);
            out.U8(static_cast<uint8_t>(t.phase));
        }
    }
    if (mask & k_Pad) {
        out.U8(now.touchSupported);
        for (float v : now.pad) out.F32(v);
    }
    if (mask & k_Text) {
        out.VarU64(now.text.size());
        out.Raw(now.text);
    }
    if (mask & k_Screen) {
        out.VarU64(static_cast<uint32_t>(now.screenWidth));
        out.VarU64(static_cast<uint32_t>(now.screenHeight));
    }
}

// Applies one frame's changes to `frame`, the frame before.
void ReadChanges(ByteReader& in, InputFrame& frame) {
    const uint64_t mask = Count(in, k_AllFields, "field mask");
    // The XOR undoes the one in WriteChanges, so it gives the right keys only if `frame` still
    // holds the previous frame's held set.
    if (mask & k_Held) frame.held ^= ReadKeys<k_KeyCount>(in);
    // Without its bit an edge set becomes empty rather than keeping the previous frame's keys, or
    // a key would seem to be pressed again on every frame.
    frame.down = mask & k_Down ? ReadKeys<k_KeyCount>(in) : decltype(frame.down){};
    frame.up = mask & k_Up ? ReadKeys<k_KeyCount>(in) : decltype(frame.up){};
    if (mask & k_Mouse) {
        frame.mousePresent = in.U8() != 0;
        frame.buttonHeld = Buttons(in.U8());
        frame.buttonDown = Buttons(in.U8());
        frame.buttonUp = Buttons(in.U8());
    }
    // A field whose bit is missing keeps its value from the frame before; that is how the writer
    // leaves out what did not change.
    if (mask & k_Position) frame.mousePosition = ReadPair(in);
    if (mask & k_Delta) frame.mouseDelta = ReadPair(in);
    if (mask & k_Wheel) frame.wheel = ReadPair(in);
    frame.touches.clear();
    if (mask & k_Touches) {
        const uint64_t count = Count(in, k_MaxTouches, "touch count");
        for (uint64_t i = 0; i < count; ++i) {
            Touch t;
            t.fingerId = static_cast<int>(Count(in, INT32_MAX, "finger id"));
            t.position = ReadPair(in);
            t.deltaPosition = ReadPair(in);
            const uint8_t phase = in.U8();
            // Checked while it is still a plain byte, so that no number past Cancelled is turned
            // into a TouchPhase.
            if (phase > static_cast<uint8_t>(TouchPhase::Cancelled)) throw FrameRecordingError("the recording's touch phase is out of range");
            t.phase = static_cast<TouchPhase>(phase);
            frame.touches.push_back(t);
        }
    }
    if (mask & k_Pad) {
        frame.touchSupported = in.U8() != 0;
        for (float& v : frame.pad) v = in.F32();
    }
    if (mask & k_Text) frame.text = std::string(in.Raw(static_cast<size_t>(Count(in, k_MaxText, "text length"))));
    else frame.text.clear();
    if (mask & k_Screen) {
        frame.screenWidth = static_cast<int>(Count(in, k_MaxScreenSide, "screen width"));
        frame.screenHeight = static_cast<int>(Count(in, k_MaxScreenSide, "screen height"));
    }
}

}  // namespace

void FrameRecording::AddFrame(float realDelta, const InputFrame& input) {
    // Equal deltas in a row share one run: three frames of 0.016 and one of 0.02 make the runs
    // (0.016, 3) and (0.02, 1). The bits are compared, so the replayed deltas are exactly those
    // recorded.
    if (!m_Deltas.empty() && std::bit_cast<uint32_t>(m_Deltas.back().delta) == std::bit_cast<uint32_t>(realDelta))
        ++m_Deltas.back().count;
    else
        m_Deltas.push_back({realDelta, 1});
    // The buffer is moved into the writer and back, so adding a frame does not copy all the input
    // recorded so far.
    ByteWriter out(std::move(m_Input));
    WriteChanges(out, m_Last, input);
    m_Input = out.Take();
    // Text and touches belong to their frame as the edges do: the next frame's changes are
    // written against a frame without them, as the reader starts each frame.
    m_Last = input;
    m_Last.text.clear();
    m_Last.touches.clear();
    ++m_Frames;
}

// Decode reads the fields in exactly this order. The frame count stands before the runs because it
// is the limit for their number and length.
std::string FrameRecording::Encode() const {
    ByteWriter out;
    out.U32(seed);
    out.F64(realTime);
    out.F64(gameTime);
    out.U64(finalStateHash);
    out.VarU64(static_cast<uint64_t>(m_Frames));
    out.VarU64(m_Deltas.size());
    for (const DeltaRun& run : m_Deltas) {
        out.F32(run.delta);
        out.VarU64(run.count);
    }
    out.VarU64(m_Input.size());
    out.Raw(m_Input);
    return out.Take();
}

FrameRecording FrameRecording::Decode(std::string_view payload) {
    ByteReader in(payload);
    FrameRecording r;
    r.seed = in.U32();
    r.realTime = in.F64();
    r.gameTime = in.F64();
    r.finalStateHash = in.U64();
    if (!std::isfinite(r.realTime) || !std::isfinite(r.gameTime)) throw FrameRecordingError("the recording's clocks are not numbers");
    r.m_Frames = static_cast<int64_t>(Count(in, k_MaxFrames, "frame count"));
    // Each run covers at least one frame, so there cannot be more runs than frames.
    const uint64_t runs = Count(in, static_cast<uint64_t>(r.m_Frames), "run count");
    uint64_t frames = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        DeltaRun run;
        run.delta = in.F32();
        // The limit is the number of frames not yet covered: with 10 frames and a first run of 6,
        // the next may be 4 at most. The sum therefore never passes the frame count and cannot
        // overflow.
        run.count = Count(in, static_cast<uint64_t>(r.m_Frames) - frames, "run length");
        // The engine takes a negative delta as 0 and the app never steps more than a second.
        if (!(run.delta >= 0 && run.delta <= 1) || run.count == 0) throw FrameRecordingError("the recording's frame times are out of range");
        frames += run.count;
        r.m_Deltas.push_back(run);
    }
    if (frames != static_cast<uint64_t>(r.m_Frames)) throw FrameRecordingError("the recording's frame times do not cover its frames");
    // The limit is taken before the length's own bytes are read, so it is a little generous; Raw
    // still refuses a length that exceeds what is left.
    const uint64_t inputBytes = Count(in, payload.size() - in.Offset(), "input length");
    r.m_Input = std::string(in.Raw(static_cast<size_t>(inputBytes)));
    if (in.Remaining() != 0) throw FrameRecordingError("the recording has bytes after its end");
    // Every frame is read once now, so a replay never meets a damaged frame half way.
    ByteReader frameIn(r.m_Input);
    InputFrame frame;
    for (int64_t i = 0; i < r.m_Frames; ++i) ReadChanges(frameIn, frame);
    if (frameIn.Remaining() != 0) throw FrameRecordingError("the recording's input runs past its frames");
    // Leaves m_Last as AddFrame would have after the final frame, so frames added to a decoded
    // recording are written against the right state.
    r.m_Last = frame;
    r.m_Last.text.clear();
    r.m_Last.touches.clear();
    return r;
}

// Hands out the current run's delta and steps to the next run once it has been given `count`
// times; after the last run it returns 0. The position is separate from NextInput's, so a replay
// calls each once per frame to keep them in step.
float FrameRecording::Cursor::NextDelta() {
    const auto& runs = m_Recording->m_Deltas;
    if (m_Run >= runs.size()) return 0;
    const float delta = runs[m_Run].delta;
    if (++m_InRun >= runs[m_Run].count) {
        ++m_Run;
        m_InRun = 0;
    }
    return delta;
}

// The result refers to the cursor's own frame, which the next call changes in place. Once all
// frames are played, the last one is returned again unchanged.
const InputFrame& FrameRecording::Cursor::NextInput() {
    if (m_Played >= m_Recording->m_Frames) return m_Input;
    ByteReader in(std::string_view(m_Recording->m_Input).substr(m_InputOffset));
    ReadChanges(in, m_Input);
    // The reader was started at m_InputOffset, so its offset is the size of this frame alone and
    // is added on. Frames carry no length of their own; reading one is what finds the start of the
    // next.
    m_InputOffset += in.Offset();
    ++m_Played;
    return m_Input;
}

}  // namespace hb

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
    k_AllFields = (1u << 11) - 1,
};

// Limits a reader holds a frame to, beyond which a payload is damaged.
constexpr uint64_t k_MaxTouches = 64;
constexpr uint64_t k_MaxText = 4096;
constexpr uint64_t k_MaxScreenSide = 1 << 16;

class Out {
public:
    explicit Out(std::string& bytes) noexcept : m_Bytes(bytes) {}
    void U8(uint8_t v) { m_Bytes.push_back(static_cast<char>(v)); }
    void Fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i, v >>= 8) U8(static_cast<uint8_t>(v & 0xff));
    }
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    void F32(float v) { Fixed(std::bit_cast<uint32_t>(v), 4); }
    void F64(double v) { Fixed(std::bit_cast<uint64_t>(v), 8); }
    void Pair(Vector2 v) {
        F32(v.x);
        F32(v.y);
    }
    void Bytes(std::string_view b) { m_Bytes.append(b); }

private:
    std::string& m_Bytes;
};

class In {
public:
    In(std::string_view bytes, size_t offset = 0) noexcept : m_Bytes(bytes), m_Offset(offset) {}
    uint8_t U8() {
        if (m_Offset >= m_Bytes.size()) throw FrameRecordingError("the recording is cut short");
        return static_cast<uint8_t>(m_Bytes[m_Offset++]);
    }
    uint64_t Fixed(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
        return v;
    }
    uint64_t Varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = U8();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw FrameRecordingError("a number of the recording runs on too long");
    }
    // A varint of at most `limit`, else the recording is damaged (`what` says where).
    uint64_t Count(uint64_t limit, const char* what) {
        const uint64_t v = Varint();
        if (v > limit) throw FrameRecordingError(std::string("the recording's ") + what + " is out of range");
        return v;
    }
    float F32() { return std::bit_cast<float>(static_cast<uint32_t>(Fixed(4))); }
    double F64() { return std::bit_cast<double>(Fixed(8)); }
    Vector2 Pair() {
        const float x = F32();
        return {x, F32()};
    }
    std::string_view Bytes(size_t count) {
        if (count > m_Bytes.size() - m_Offset) throw FrameRecordingError("the recording is cut short");
        const std::string_view b = m_Bytes.substr(m_Offset, count);
        m_Offset += count;
        return b;
    }
    [[nodiscard]] size_t Offset() const noexcept { return m_Offset; }
    [[nodiscard]] bool AtEnd() const noexcept { return m_Offset == m_Bytes.size(); }

private:
    std::string_view m_Bytes;
    size_t m_Offset;
};

template <size_t N>
void WriteKeys(Out& out, const std::bitset<N>& keys) {
    out.Varint(keys.count());
    for (size_t i = 0; i < N; ++i)
        if (keys[i]) out.Varint(i);
}

template <size_t N>
std::bitset<N> ReadKeys(In& in) {
    std::bitset<N> keys;
    const uint64_t count = in.Count(N, "key count");
    for (uint64_t i = 0; i < count; ++i) keys.set(static_cast<size_t>(in.Count(N - 1, "key")));
    return keys;
}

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

bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void WriteChanges(Out& out, const InputFrame& was, const InputFrame& now) {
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
    if (now.touches != was.touches || !now.touches.empty()) mask |= k_Touches;
    if (now.touchSupported != was.touchSupported || std::memcmp(&now.pad, &was.pad, sizeof now.pad) != 0) mask |= k_Pad;
    if (now.text != was.text) mask |= k_Text;
    if (now.screenWidth != was.screenWidth || now.screenHeight != was.screenHeight) mask |= k_Screen;

    out.Varint(mask);
    if (mask & k_Held) WriteKeys(out, now.held ^ was.held);
    if (mask & k_Down) WriteKeys(out, now.down);
    if (mask & k_Up) WriteKeys(out, now.up);
    if (mask & k_Mouse) {
        out.U8(now.mousePresent);
        out.U8(ButtonMask(now.buttonHeld));
        out.U8(ButtonMask(now.buttonDown));
        out.U8(ButtonMask(now.buttonUp));
    }
    if (mask & k_Position) out.Pair(now.mousePosition);
    if (mask & k_Delta) out.Pair(now.mouseDelta);
    if (mask & k_Wheel) out.Pair(now.wheel);
    if (mask & k_Touches) {
        out.Varint(now.touches.size());
        for (const Touch& t : now.touches) {
            out.Varint(static_cast<uint32_t>(t.fingerId));
            out.Pair(t.position);
            out.Pair(t.deltaPosition);
            out.U8(static_cast<uint8_t>(t.phase));
        }
    }
    if (mask & k_Pad) {
        out.U8(now.touchSupported);
        for (float v : now.pad) out.F32(v);
    }
    if (mask & k_Text) {
        out.Varint(now.text.size());
        out.Bytes(now.text);
    }
    if (mask & k_Screen) {
        out.Varint(static_cast<uint32_t>(now.screenWidth));
        out.Varint(static_cast<uint32_t>(now.screenHeight));
    }
}

// Applies one frame's changes to `frame`, the frame before.
void ReadChanges(In& in, InputFrame& frame) {
    const uint64_t mask = in.Count(k_AllFields, "field mask");
    if (mask & k_Held) frame.held ^= ReadKeys<k_KeyCount>(in);
    frame.down = mask & k_Down ? ReadKeys<k_KeyCount>(in) : decltype(frame.down){};
    frame.up = mask & k_Up ? ReadKeys<k_KeyCount>(in) : decltype(frame.up){};
    if (mask & k_Mouse) {
        frame.mousePresent = in.U8() != 0;
        frame.buttonHeld = Buttons(in.U8());
        frame.buttonDown = Buttons(in.U8());
        frame.buttonUp = Buttons(in.U8());
    }
    if (mask & k_Position) frame.mousePosition = in.Pair();
    if (mask & k_Delta) frame.mouseDelta = in.Pair();
    if (mask & k_Wheel) frame.wheel = in.Pair();
    frame.touches.clear();
    if (mask & k_Touches) {
        const uint64_t count = in.Count(k_MaxTouches, "touch count");
        for (uint64_t i = 0; i < count; ++i) {
            Touch t;
            t.fingerId = static_cast<int>(in.Count(INT32_MAX, "finger id"));
            t.position = in.Pair();
            t.deltaPosition = in.Pair();
            const uint8_t phase = in.U8();
            if (phase > static_cast<uint8_t>(TouchPhase::Cancelled)) throw FrameRecordingError("the recording's touch phase is out of range");
            t.phase = static_cast<TouchPhase>(phase);
            frame.touches.push_back(t);
        }
    }
    if (mask & k_Pad) {
        frame.touchSupported = in.U8() != 0;
        for (float& v : frame.pad) v = in.F32();
    }
    if (mask & k_Text) frame.text = std::string(in.Bytes(static_cast<size_t>(in.Count(k_MaxText, "text length"))));
    else frame.text.clear();
    if (mask & k_Screen) {
        frame.screenWidth = static_cast<int>(in.Count(k_MaxScreenSide, "screen width"));
        frame.screenHeight = static_cast<int>(in.Count(k_MaxScreenSide, "screen height"));
    }
}

}  // namespace

void FrameRecording::AddFrame(float realDelta, const InputFrame& input) {
    if (!m_Deltas.empty() && std::bit_cast<uint32_t>(m_Deltas.back().delta) == std::bit_cast<uint32_t>(realDelta))
        ++m_Deltas.back().count;
    else
        m_Deltas.push_back({realDelta, 1});
    Out out(m_Input);
    WriteChanges(out, m_Last, input);
    // Text and touches belong to their frame as the edges do: the next frame's changes are
    // written against a frame without them, as the reader starts each frame.
    m_Last = input;
    m_Last.text.clear();
    m_Last.touches.clear();
    ++m_Frames;
}

std::string FrameRecording::Encode() const {
    std::string bytes;
    Out out(bytes);
    out.Fixed(seed, 4);
    out.F64(realTime);
    out.F64(gameTime);
    out.Fixed(finalStateHash, 8);
    out.Varint(static_cast<uint64_t>(m_Frames));
    out.Varint(m_Deltas.size());
    for (const DeltaRun& run : m_Deltas) {
        out.F32(run.delta);
        out.Varint(run.count);
    }
    out.Varint(m_Input.size());
    out.Bytes(m_Input);
    return bytes;
}

FrameRecording FrameRecording::Decode(std::string_view payload) {
    In in(payload);
    FrameRecording r;
    r.seed = static_cast<uint32_t>(in.Fixed(4));
    r.realTime = in.F64();
    r.gameTime = in.F64();
    r.finalStateHash = in.Fixed(8);
    if (!std::isfinite(r.realTime) || !std::isfinite(r.gameTime)) throw FrameRecordingError("the recording's clocks are not numbers");
    r.m_Frames = static_cast<int64_t>(in.Count(k_MaxFrames, "frame count"));
    const uint64_t runs = in.Count(static_cast<uint64_t>(r.m_Frames), "run count");
    uint64_t frames = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        DeltaRun run;
        run.delta = in.F32();
        run.count = in.Count(static_cast<uint64_t>(r.m_Frames) - frames, "run length");
        // The engine takes a negative delta as 0 and the app never steps more than a second.
        if (!(run.delta >= 0 && run.delta <= 1) || run.count == 0) throw FrameRecordingError("the recording's frame times are out of range");
        frames += run.count;
        r.m_Deltas.push_back(run);
    }
    if (frames != static_cast<uint64_t>(r.m_Frames)) throw FrameRecordingError("the recording's frame times do not cover its frames");
    const uint64_t inputBytes = in.Count(payload.size() - in.Offset(), "input length");
    r.m_Input = std::string(in.Bytes(static_cast<size_t>(inputBytes)));
    if (!in.AtEnd()) throw FrameRecordingError("the recording has bytes after its end");
    // Every frame is read once now, so a replay never meets a damaged frame half way.
    In frameIn(r.m_Input);
    InputFrame frame;
    for (int64_t i = 0; i < r.m_Frames; ++i) ReadChanges(frameIn, frame);
    if (!frameIn.AtEnd()) throw FrameRecordingError("the recording's input runs past its frames");
    r.m_Last = frame;
    r.m_Last.text.clear();
    r.m_Last.touches.clear();
    return r;
}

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

const InputFrame& FrameRecording::Cursor::NextInput() {
    if (m_Played >= m_Recording->m_Frames) return m_Input;
    In in(m_Recording->m_Input, m_InputOffset);
    ReadChanges(in, m_Input);
    m_InputOffset = in.Offset();
    ++m_Played;
    return m_Input;
}

}  // namespace hb

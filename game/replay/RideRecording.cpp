/*
 * Turns a ride into a compact byte string and back, and works out poses between its samples for
 * playback. Encode rounds each sample to a Quantum and writes its position and heading as
 * differences from the one before; Decode adds the differences up again and expands each sum into
 * a sample. Both take the fields in the same order and start from an all-zero Quantum, so a change
 * to one side needs the matching change in the other. PoseAt reads whatever samples are in memory,
 * rounded or not.
 */
#include "game/replay/RideRecording.h"

#include <cmath>

#include "engine/replay/Bytes.h"

namespace hb {

namespace {

constexpr float k_YawSteps = 65536.0f;

struct Quantum {
    int32_t x, y, z;
    uint16_t yaw;
    uint8_t state;
};

// Rounds to the nearest centimetre, so 1.234 m gives 123. fmin and fmax pass over a NaN operand,
// so a NaN coordinate becomes 2,000,000,000 before the cast instead of reaching it.
int32_t Centimetres(float metres) {
    const float cm = std::round(metres * 100.0f);
    // Far outside any course; clamped so that the conversion is defined.
    return static_cast<int32_t>(std::fmax(-2.0e9f, std::fmin(2.0e9f, cm)));
}

// A sample's state byte: the gait in the low bits, then the two flags.
constexpr uint8_t k_GaitBits = 7;
constexpr uint8_t k_Airborne = 8;
constexpr uint8_t k_Down = 16;

Quantum Quantise(const RideSample& s) {
    const float turns = math::Repeat(s.yaw, 360.0f) / 360.0f;
    // 270 degrees is 0.75 of a turn and gives 49152. A heading just short of a full turn rounds up
    // to 65536, which the mask turns into 0, the same heading.
    const auto yaw = static_cast<uint16_t>(static_cast<uint32_t>(std::lround(turns * k_YawSteps)) & 0xFFFF);
    const auto state = static_cast<uint8_t>(static_cast<uint8_t>(s.gait) | (s.airborne ? k_Airborne : 0) | (s.down ? k_Down : 0));
    return {Centimetres(s.position.x), Centimetres(s.position.y), Centimetres(s.position.z), yaw, state};
}

RideSample Expand(const Quantum& q) {
    RideSample s;
    s.position = Vector3{static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)} / 100.0f;
    s.yaw = static_cast<float>(q.yaw) * 360.0f / k_YawSteps;
    s.gait = static_cast<Gait>(q.state & k_GaitBits);
    s.airborne = (q.state & k_Airborne) != 0;
    s.down = (q.state & k_Down) != 0;
    return s;
}

// Subtracts as unsigned because clamped coordinates can lie 4,000,000,000 apart, which overflows
// int32_t. From -2,000,000,000 to 2,000,000,000 the step wraps to -294,967,296, and Apply wraps
// back to the exact target.
int32_t Step(int32_t from, int32_t to) {
    return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}
int32_t Apply(int32_t from, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(from) + static_cast<uint32_t>(step));
}

}  // namespace

RideSample RideRecording::Quantised(const RideSample& sample) { return Expand(Quantise(sample)); }

std::string RideRecording::Encode() const {
    ByteWriter out;
    out.VarI32(horseIndex);
    out.U8(decorations);
    out.VarI32(stars);
    out.F32(seconds);
    out.VarU32(static_cast<uint32_t>(checkpointSeconds.size()));
    for (float at : checkpointSeconds) out.F32(at);
    out.VarU32(static_cast<uint32_t>(samples.size()));
    Quantum last{0, 0, 0, 0, 0};
    for (const RideSample& sample : samples) {
        const Quantum q = Quantise(sample);
        out.VarI32(Step(last.x, q.x));
        out.VarI32(Step(last.y, q.y));
        out.VarI32(Step(last.z, q.z));
        // A heading step wraps round the turn: the shorter way is the small number.
        out.VarI32(static_cast<int16_t>(static_cast<uint16_t>(q.yaw - last.yaw)));
        out.U8(q.state);
        // Steps run between rounded positions, so rounding errors never add up: a horse moving 0.4
        // cm a sample is stored at 0, 0, 1, 1, 2 cm, where rounding each move by itself would
        // leave it at 0.
        last = q;
    }
    return out.Take();
}

RideRecording RideRecording::Decode(std::string_view payload) {
    ByteReader in(payload);
    RideRecording ride;
    ride.horseIndex = in.VarI32();
    ride.decorations = in.U8();
    if (ride.decorations >= 0x80) throw RecordingFormatError("unknown decorations");
    ride.stars = in.VarI32();
    ride.seconds = in.F32();
    if (!std::isfinite(ride.seconds) || ride.seconds < 0) throw RecordingFormatError("a finish time that is no time");
    const uint32_t checkpoints = in.VarU32();
    if (checkpoints > k_MaxCheckpoints) throw RecordingFormatError("too many checkpoints");
    for (uint32_t i = 0; i < checkpoints; ++i) {
        const float at = in.F32();
        if (!std::isfinite(at)) throw RecordingFormatError("a checkpoint time that is no time");
        ride.checkpointSeconds.push_back(at);
    }
    const uint32_t count = in.VarU32();
    // Checked before the reserve, so the count in a payload cannot ask for more than 20 * 1800 + 1
    // = 36001 samples.
    if (count > k_MaxSamples) throw RecordingFormatError("too many samples");
    ride.samples.reserve(count);
    Quantum q{0, 0, 0, 0, 0};
    for (uint32_t i = 0; i < count; ++i) {
        q.x = Apply(q.x, in.VarI32());
        q.y = Apply(q.y, in.VarI32());
        q.z = Apply(q.z, in.VarI32());
        // The 16-bit sum wraps as the heading does: 65000 plus a step of 1000 gives 464.
        q.yaw = static_cast<uint16_t>(q.yaw + static_cast<uint16_t>(in.VarI32()));
        q.state = in.U8();
        // A byte of 32 or more has a bit set above k_Down. A new flag or a gait after Gallop has
        // to widen this test as well.
        if (q.state >= 2 * k_Down || (q.state & k_GaitBits) > static_cast<uint8_t>(Gait::Gallop))
            throw RecordingFormatError("an unknown pace");
        ride.samples.push_back(Expand(q));
    }
    if (in.Remaining() != 0) throw RecordingFormatError("bytes after the ride");
    return ride;
}

std::optional<RidePose> RideRecording::PoseAt(float at) const {
    if (samples.empty()) return std::nullopt;
    const float index = std::fmax(0.0f, at * k_SampleRate);
    const auto last = samples.size() - 1;
    // Limited to the last sample while still a float, because converting a float too large for
    // size_t is undefined. At 0.13 s the index is 2.6, so i is 2, j is 3, t is 0.6 and the pace
    // comes from sample 3.
    const auto i = static_cast<size_t>(std::fmin(std::floor(index), static_cast<float>(last)));
    const size_t j = i < last ? i + 1 : i;
    const float t = i < last ? index - static_cast<float>(i) : 0.0f;
    const RideSample& a = samples[i];
    const RideSample& b = samples[j];
    const RideSample& nearer = t < 0.5f ? a : b;

    RidePose pose;
    pose.position = math::Lerp(a.position, b.position, t);
    // Blended as rotations: interpolating the plain numbers from 350 to 10 degrees would swing the
    // horse round through 180.
    pose.rotation = math::Slerp(math::Euler(0, a.yaw, 0), math::Euler(0, b.yaw, 0), t);
    Vector3 step = b.position - a.position;
    step.y = 0;
    // The step covers one sample interval with height left out, so 0.55 m between samples is 11
    // m/s.
    pose.speed = math::Magnitude(step) * k_SampleRate;
    pose.gait = nearer.gait;
    pose.airborne = nearer.airborne;
    pose.down = nearer.down;
    pose.ended = index >= static_cast<float>(last);
    // The last sample may have been taken at a gallop, so pace and speed are overridden here.
    // `down` keeps that sample's value, so a ride that ended with it set still shows it.
    if (pose.ended) {
        pose.gait = Gait::Stand;
        pose.speed = 0;
        pose.airborne = false;
    }
    return pose;
}

bool IsBetterRide(int32_t stars, float seconds, int32_t bestStars, float bestSeconds) noexcept {
    return stars > bestStars || (stars == bestStars && seconds < bestSeconds);
}

}  // namespace hb

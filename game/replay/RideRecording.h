#pragma once
// A ride through a checkpoint level or the race, as the ghost plays it back: where the
// horse was twenty times a second of the level clock, its pace, which horse of the stable
// it was and what it wore, the level clock at each checkpoint passed, and the result.
//
// Kept compact: a position is whole centimetres and a heading 1/65536 of a turn, and each
// sample after the first is the step from the one before as variable-length numbers, so a
// gallop (about 55 cm a sample) costs one byte an axis and a ride about 6 KB a minute.
// Decoding answers exactly the quantised ride that was encoded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/riding/Gait.h"

namespace hb {

struct RideSample {
    Vector3 position{0};
    float yaw = 0;  // degrees about the vertical
    Gait gait = Gait::Stand;
    bool airborne = false;
    bool down = false;

    bool operator==(const RideSample&) const = default;
};

// Where the recorded horse is at a moment between samples.
struct RidePose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    float speed = 0;  // metres per second along the ground
    Gait gait = Gait::Stand;
    bool airborne = false;
    bool down = false;
    bool ended = false;  // past the last sample: the horse stands where the ride ended
};

struct RideRecording {
    static constexpr uint32_t k_Version = 1;
    static constexpr float k_SampleRate = 20;       // samples a second of the level clock
    static constexpr float k_MaxSeconds = 30 * 60;  // a longer ride is not kept
    static constexpr size_t k_MaxSamples = static_cast<size_t>(k_SampleRate * k_MaxSeconds) + 1;
    static constexpr size_t k_MaxCheckpoints = 1000;

    int32_t horseIndex = 0;   // the horse's place in the stable
    uint8_t decorations = 0;  // bit i set: decoration item i (0..6) was worn
    int32_t stars = 0;
    float seconds = 0;                     // the level clock at the finish
    std::vector<float> checkpointSeconds;  // the level clock at each checkpoint, in order
    std::vector<RideSample> samples;       // sample i at i / k_SampleRate seconds

    [[nodiscard]] std::string Encode() const;
    // Throws RecordingFormatError when `payload` is not a ride of this version.
    [[nodiscard]] static RideRecording Decode(std::string_view payload);

    // The pose at `seconds` of the level clock: positions and headings interpolated between
    // the two samples around it, the pace of the nearer one. Nothing without samples.
    [[nodiscard]] std::optional<RidePose> PoseAt(float seconds) const;

    // `sample` as encoding keeps it (centimetres, 1/65536 turns).
    [[nodiscard]] static RideSample Quantised(const RideSample& sample);
};

// Whether a finish with `stars` in `seconds` beats the best one: more stars, or as many in
// less time. A ride that is only as good keeps the best where it is.
[[nodiscard]] bool IsBetterRide(int32_t stars, float seconds, int32_t bestStars, float bestSeconds) noexcept;

}  // namespace hb

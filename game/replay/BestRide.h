#pragma once
// The best ride of a level: the recording "ride-{level}.rec" that its ghost rides, replaced
// only by a better finish (more stars, or as many in less time).
#include <optional>
#include <string>

#include "game/replay/RideRecording.h"

namespace hb {

class BestRide {
public:
    // The stored best ride of `level`, or nothing: none yet, a damaged file (kept aside),
    // or a ride of another version (logged).
    [[nodiscard]] static std::optional<RideRecording> Load(const std::string& level);
    // Stores `ride` when it beats the stored one, or when there is none. Answers whether
    // it did; a failure to write is logged and leaves the stored one in place.
    static bool Offer(const std::string& level, const RideRecording& ride);
};

}  // namespace hb

/*
 * Keeps one ride per level on disk and decides whether a new finish replaces it. Offer asks Load
 * for the stored ride, compares the two, and saves under the same kind and path that Load reads.
 * Recording errors are caught and logged here, so callers get an empty result or false instead.
 */
#include "game/replay/BestRide.h"

#include "engine/base/Log.h"
#include "engine/replay/Bytes.h"
#include "engine/services/FileAccess.h"
#include "engine/services/SaveNotice.h"
#include "game/replay/RecordingFile.h"

namespace hb {

namespace {
constexpr const char* k_Kind = "ride";
}

std::optional<RideRecording> BestRide::Load(const std::string& level) {
    try {
        std::optional<Recording> recording = LoadRecording(RecordingPath(k_Kind, level), k_Kind, level);
        if (!recording) return std::nullopt;
        // The payload's layout belongs to its version, so this check comes before Decode. The
        // empty answer also makes Offer treat the level as having no best ride.
        if (recording->version != RideRecording::k_Version) {
            Log::Warning("[REPLAY] The best ride of {} is of version {}, not {}; it is not shown", level,
                         recording->version, RideRecording::k_Version);
            return std::nullopt;
        }
        return RideRecording::Decode(recording->payload);
    } catch (const RecordingFormatError& error) {
        Log::Warning("[REPLAY] The best ride of {} cannot be read ({}); it is not shown", level, error.what());
    } catch (const RecordingError& error) {
        Log::Warning("[REPLAY] No best ride for {}: {}", level, error.what());
    }
    return std::nullopt;
}

bool BestRide::Offer(const std::string& level, const RideRecording& ride) {
    const std::optional<RideRecording> best = Load(level);
    // The offered ride goes first and the stored one second; swapped, the worse ride would be
    // kept. With nothing stored the comparison is skipped.
    if (best && !IsBetterRide(ride.stars, ride.seconds, best->stars, best->seconds)) {
        Log::Info("[REPLAY] The best ride of {} stays: {} stars in {:.1f} s against {} stars in {:.1f} s", level,
                  best->stars, best->seconds, ride.stars, ride.seconds);
        return false;
    }
    try {
        // A level such as "a/b" makes RecordingPath throw: Load has already logged it and answered
        // empty, and here it ends in false.
        SaveRecording(RecordingPath(k_Kind, level), {k_Kind, level, RideRecording::k_Version, ride.Encode()});
    } catch (const RecordingError& error) {
        Log::Warning("[REPLAY] The best ride of {} cannot be kept: {}", level, error.what());
        return false;
    } catch (const IoError& error) {
        // The stored one is untouched; the player is told that play is not being kept.
        Log::Error("[REPLAY] The best ride of {} cannot be written: {}", level, error.what());
        SaveNotice::ReportFailure(error);
        return false;
    }
    Log::Info("[REPLAY] A new best ride of {}: {} stars in {:.1f} s", level, ride.stars, ride.seconds);
    return true;
}

}  // namespace hb

// A best ride as found in the data directory's recordings: read the way a level reads it
// when it starts, played back over its whole length, then beaten by a new ride, which must
// read back. Whatever the file held, nothing throws and every pose is a place.
//
// The first byte of an input chooses its form: even, the rest is a ride's payload, wrapped
// here in a whole recording file (so the fuzzer reaches the ride's reader past the
// checksum); odd, the rest is the file's bytes as they are.
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/services/FileAccess.h"
#include "game/replay/BestRide.h"
#include "game/replay/RecordingFile.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/FuzzWorld.h"

namespace hb::fuzz {

namespace {

constexpr const char* k_Level = "Level01";

bool IsPlace(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void FuzzRecording(std::span<const uint8_t> input) {
    FuzzWorld::Get().FreshDataDirectory();
    const std::string path = RecordingPath("ride", k_Level);
    if (!input.empty()) {
        const std::string rest(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1);
        if (input[0] % 2 == 1) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            WriteFile(path, input.subspan(1));
        } else if (rest.size() < k_MaxRecordingBytes - 1024) {
            SaveRecording(path, {"ride", k_Level, RideRecording::k_Version, rest});
        }
    }

    const std::optional<RideRecording> best = BestRide::Load(k_Level);
    if (best) {
        const float end = static_cast<float>(best->samples.size()) / RideRecording::k_SampleRate;
        for (float at = -1; at <= end + 1; at += 0.37f) {
            const std::optional<RidePose> pose = best->PoseAt(at);
            if (!best->samples.empty() && (!pose || !IsPlace(pose->position) || !std::isfinite(pose->speed)))
                Finding("recording", "a pose of a ride that was read is no place");
        }
    }

    RideRecording better;
    better.stars = 4;  // more than any level gives, so it beats whatever was read
    better.seconds = 1;
    better.checkpointSeconds = {0.5f};
    better.samples = {{{1, 2, 3}, 45, Gait::Trot}};
    if (!BestRide::Offer(k_Level, better)) Finding("recording", "a better ride was not kept");
    const std::optional<RideRecording> kept = BestRide::Load(k_Level);
    if (!kept || kept->stars != 4 || kept->samples.size() != 1)
        Finding("recording", "the ride kept does not read back");
}

}  // namespace hb::fuzz

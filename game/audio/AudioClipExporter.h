#pragma once
// Writing rendered effects out as 16-bit PCM WAV files, and trimming the quiet head and
// tail off a sample list. Stateless; used by the sound export tool.
//
// Choices where the format leaves room:
// - Values outside [-1, 1] are clamped before conversion; storing the low 16 bits of the
//   truncated integer would turn a loud peak into a crackle. NaN is written as 0.
// - Interleaved data of several channels is trimmed by whole frames: a frame stays when
//   any of its values is above the threshold, so channels never slip against each other,
//   and the clip gets one frame per `channels` values (a short last frame is padded with
//   zeros).
// - A list with nothing above the threshold gives an empty clip (0 frames).
// - The clip form reads the whole clip, every frame of every channel.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace hb {

class AudioClipExporter {
public:
    static constexpr int HEADER_SIZE = 44;

    // Writes `data` as a WAV file; the header always says two channels at 44,100 Hz.
    // ".wav" is appended unless the name already ends in it (any case). File-system
    // errors are thrown after the file has been closed.
    static bool Save(std::string filename, const std::vector<float>& data);

    // One converted value: truncation toward zero of v × 32767 after clamping.
    [[nodiscard]] static int16_t ToPcm16(float v) noexcept;

    [[nodiscard]] static std::unique_ptr<AudioClip> TrimSilence(const AudioClip& clip, float min);
    [[nodiscard]] static std::unique_ptr<AudioClip> TrimSilence(std::vector<float>& samples, float min, int channels,
                                                                int hz);
    // Trims `samples` in place and builds a clip named "TempClip"; `_3D` is ignored.
    [[nodiscard]] static std::unique_ptr<AudioClip> TrimSilence(std::vector<float>& samples, float min, int channels,
                                                                int hz, bool _3D, bool stream);
};

}  // namespace hb

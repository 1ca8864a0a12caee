/*
 * Writes sample lists as 16-bit WAV files and cuts quiet ends off sample lists to make new clips.
 * Save reserves room for the header, writes the converted samples, then goes back to fill in the
 * header once the length is known. The TrimSilence overloads all end in the last one, which
 * shortens the list it is given and builds the clip from what remains.
 */
#include "game/audio/AudioClipExporter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

namespace hb {
namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order: 44100 (0xAC44) is stored
// as 44 AC.
void Put16(char* at, uint16_t v) {
    at[0] = static_cast<char>(v & 0xff);
    at[1] = static_cast<char>(v >> 8);
}

void Put32(char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

bool EndsWithWav(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The unsigned char parameter matters, since tolower is undefined for negative char values.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".wav";
}

}  // namespace

int16_t AudioClipExporter::ToPcm16(float v) noexcept {
    // Must come first: NaN fails both range checks, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    if (v > 1.0f) v = 1.0f;
    else if (v < -1.0f) v = -1.0f;
    // 0.5 gives 16383 and -1 gives -32767, so -32768 doesn't occur.
    return static_cast<int16_t>(static_cast<int>(v * 32767.0f));
}

bool AudioClipExporter::Save(std::string filename, const std::vector<float>& data) {
    if (!EndsWithWav(filename)) filename += ".wav";
    Log::Info(filename);

    std::ofstream file;
    // Set before opening, so that a failed open throws as well.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(filename, std::ios::binary | std::ios::trunc);
    const char zeros[HEADER_SIZE] = {};
    file.write(zeros, HEADER_SIZE);

    std::vector<char> bytes(data.size() * 2);
    for (size_t i = 0; i < data.size(); ++i) Put16(&bytes[2 * i], static_cast<uint16_t>(ToPcm16(data[i])));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const auto length = static_cast<uint32_t>(file.tellp());
    const auto dataBytes = static_cast<uint32_t>(bytes.size());
    char header[HEADER_SIZE];
    std::memcpy(header + 0, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. For 1000 values the file is 44 + 2000 = 2044
    // bytes long and this field holds 2036.
    Put32(header + 4, length - 8);
    std::memcpy(header + 8, "WAVE", 4);
    std::memcpy(header + 12, "fmt ", 4);
    Put32(header + 16, 16);
    Put16(header + 20, 1);       // integer PCM
    Put16(header + 22, 2);       // channels
    Put32(header + 24, 44100);   // sample rate
    Put32(header + 28, 176400);  // byte rate: 44100 × 2 channels × 2 bytes
    Put16(header + 32, 4);       // block align
    Put16(header + 34, 16);      // bits per sample
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataBytes);
    file.seekp(0);
    file.write(header, HEADER_SIZE);
    file.close();
    return true;
}

std::unique_ptr<AudioClip> AudioClipExporter::TrimSilence(const AudioClip& clip, float min) {
    // Trimming works on this copy, so the source clip stays as it is.
    std::vector<float> samples(static_cast<size_t>(clip.Samples()) * clip.Channels());
    clip.GetData(samples, 0);
    return TrimSilence(samples, min, clip.Channels(), clip.Frequency(), false, false);
}

std::unique_ptr<AudioClip> AudioClipExporter::TrimSilence(std::vector<float>& samples, float min, int channels,
                                                          int hz) {
    return TrimSilence(samples, min, channels, hz, false, false);
}

std::unique_ptr<AudioClip> AudioClipExporter::TrimSilence(std::vector<float>& samples, float min, int channels,
                                                          int hz, bool /*_3D*/, bool stream) {
    // At least 1, because the frame arithmetic below divides by it.
    const size_t width = static_cast<size_t>(std::max(1, channels));
    // Strictly above: a value equal to `min` counts as quiet.
    auto loud = [min](float v) { return std::fabs(v) > min; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        samples.clear();
    } else {
        auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
        const size_t firstIndex = static_cast<size_t>(first - samples.begin());
        const size_t lastIndex = samples.size() - 1 - static_cast<size_t>(last - samples.rbegin());
        // Widen to whole frames.
        const size_t begin = firstIndex / width * width;
        // In stereo, with loud values from index 3 to 6 of 10, begin is 2 and end is 8, leaving
        // three whole frames. The min covers a short last frame.
        const size_t end = std::min(samples.size(), (lastIndex / width + 1) * width);
        // The tail goes first, since erasing the head would shift the position `end` refers to.
        samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(end), samples.end());
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(begin));
    }
    // Rounds up, so 5 values in stereo make 3 frames.
    const int frames = static_cast<int>((samples.size() + width - 1) / width);
    auto clip = AudioClip::Create("TempClip", frames, static_cast<int>(width), hz, stream);
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace hb

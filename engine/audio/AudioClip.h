#pragma once
// Sound held in memory as interleaved 32-bit float samples. A clip is an engine object so
// sources keep it by `Ref` and see it vanish when its owner drops it. The sample block is
// shared with the voices that play it, so a clip destroyed or refilled on the main thread
// never pulls memory from under the mixing thread.
//
// A clip may be filled later by a worker (a synthesiser rendering off the main thread):
// until then it holds its announced length of silence, and the first read of its samples
// or its length waits for the worker's block and takes it. The worker may have been given
// a head start: an opening, the clip's first frames ready at once, which a source plays
// while the rest is made and leaves for the whole block once that is there.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

namespace hb {

struct ClipSamples {
    std::vector<float> data;  // frames × channels, interleaved
    int channels = 1;
    int frequency = 44100;
    [[nodiscard]] int Frames() const noexcept { return channels > 0 ? static_cast<int>(data.size()) / channels : 0; }
};

class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    // `lengthFrames` sample frames of `channels` channels at `frequency` Hz, all zero.
    [[nodiscard]] static std::unique_ptr<AudioClip> Create(std::string clipName, int lengthFrames, int channels,
                                                           int frequency, bool stream = false);

    [[nodiscard]] int Channels() const { return Ready().channels; }
    [[nodiscard]] int Frequency() const { return Ready().frequency; }
    // Length in sample frames.
    [[nodiscard]] int Samples() const { return Ready().Frames(); }
    [[nodiscard]] float Length() const;
    [[nodiscard]] bool IsStreamed() const noexcept { return m_Stream; }

    // Copies interleaved values into the clip starting at frame `offsetFrames`; values
    // beyond the clip's end are dropped. False (nothing written) for a negative offset.
    bool SetData(const float* values, size_t count, int offsetFrames);
    bool SetData(const std::vector<float>& values, int offsetFrames) {
        return SetData(values.data(), values.size(), offsetFrames);
    }
    // Fills `out` with interleaved values from frame `offsetFrames`, as many as `out`
    // holds or the clip has; returns how many were read.
    size_t GetData(float* out, size_t count, int offsetFrames) const;
    size_t GetData(std::vector<float>& out, int offsetFrames) const { return GetData(out.data(), out.size(), offsetFrames); }

    // The block the mixer plays; replaced (not edited) when the data changes while shared.
    [[nodiscard]] std::shared_ptr<const ClipSamples> SharedSamples() const {
        Ready();
        return m_Samples;
    }

    // The whole block, length and all, comes from `block` once it is ready; every read
    // until then waits for it. Call on the main thread, like every other change.
    // `opening` (may be null): the clip's first frames, ready now; from frame `joinFrame` on
    // they are the whole block's frames, so a voice can move over to the block from there.
    void FillLater(std::future<ClipSamples> block, std::shared_ptr<const ClipSamples> opening = nullptr,
                   int joinFrame = 0);
    // False while a later fill is still being made.
    [[nodiscard]] bool IsFilled() const;
    // The opening while the rest is still being made; null when there is none or the
    // whole block is ready.
    [[nodiscard]] std::shared_ptr<const ClipSamples> Opening() const;
    [[nodiscard]] int OpeningJoin() const noexcept { return m_OpeningJoin; }

private:
    const ClipSamples& Ready() const;

    mutable std::shared_ptr<ClipSamples> m_Samples = std::make_shared<ClipSamples>();
    mutable std::future<ClipSamples> m_Pending;
    mutable std::shared_ptr<const ClipSamples> m_Opening;
    int m_OpeningJoin = 0;
    bool m_Stream = false;
};

}  // namespace hb

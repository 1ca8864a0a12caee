/*
 * Holds a block of samples that may still be on its way from a worker. Reads and writes of the
 * samples pass through Ready, which waits for a pending block and swaps it in, while IsFilled and
 * Opening look at the state without waiting. Offsets are given in frames but counts in single
 * values, so the offset is multiplied by the channel count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(AudioClip) { type.Base<DataAsset>(); }

std::unique_ptr<AudioClip> AudioClip::Create(std::string clipName, int lengthFrames, int channels, int frequency,
                                             bool stream) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(clipName);
    // At least one channel and 1 Hz, so Length has no zero to divide by.
    clip->m_Samples->channels = std::max(1, channels);
    clip->m_Samples->frequency = std::max(1, frequency);
    clip->m_Samples->data.assign(static_cast<size_t>(std::max(0, lengthFrames)) * clip->m_Samples->channels, 0.0f);
    clip->m_Stream = stream;
    return clip;
}

const ClipSamples& AudioClip::Ready() const {
    if (m_Pending.valid()) {
        // get() blocks until the worker is done and leaves m_Pending invalid, so later calls
        // return at once. If the worker threw, the exception reaches this reader and the earlier
        // block stays.
        m_Samples = std::make_shared<ClipSamples>(m_Pending.get());
        m_Opening.reset();
    }
    return *m_Samples;
}

void AudioClip::FillLater(std::future<ClipSamples> block, std::shared_ptr<const ClipSamples> opening, int joinFrame) {
    m_Pending = std::move(block);
    m_Opening = opening && opening->Frames() > 0 ? std::move(opening) : nullptr;
    m_OpeningJoin = std::max(0, joinFrame);
}

std::shared_ptr<const ClipSamples> AudioClip::Opening() const {
    return IsFilled() ? nullptr : m_Opening;
}

bool AudioClip::IsFilled() const {
    // A zero wait just polls the future.
    return !m_Pending.valid() || m_Pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

float AudioClip::Length() const {
    return static_cast<float>(Samples()) / static_cast<float>(Frequency());
}

bool AudioClip::SetData(const float* values, size_t count, int offsetFrames) {
    // Takes a pending block first; arriving later, it would replace the values written here.
    Ready();
    if (offsetFrames < 0) return false;
    const size_t start = static_cast<size_t>(offsetFrames) * m_Samples->channels;
    if (start >= m_Samples->data.size()) return count == 0;
    // A voice may be reading the current block on the mixing thread: write into a copy.
    if (m_Samples.use_count() > 1) m_Samples = std::make_shared<ClipSamples>(*m_Samples);
    // With 100 stereo frames (200 values) and offset 90, start is 180, so 20 of 50 values are
    // written.
    const size_t n = std::min(count, m_Samples->data.size() - start);
    std::copy(values, values + n, m_Samples->data.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

size_t AudioClip::GetData(float* out, size_t count, int offsetFrames) const {
    Ready();
    if (offsetFrames < 0) return 0;
    const size_t start = static_cast<size_t>(offsetFrames) * m_Samples->channels;
    if (start >= m_Samples->data.size()) return 0;
    const size_t n = std::min(count, m_Samples->data.size() - start);
    std::copy(m_Samples->data.begin() + static_cast<std::ptrdiff_t>(start),
              m_Samples->data.begin() + static_cast<std::ptrdiff_t>(start + n), out);
    return n;
}

}  // namespace hb

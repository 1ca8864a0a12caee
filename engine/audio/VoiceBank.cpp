/*
 * Keeps the list of sounding voices and mixes them into stereo. Callers hold only ids, which each
 * call looks up again under the mutex, so an id whose voice has ended is simply not found. Render
 * and Advance both move voices through Move and erase those that run out; Render also sums them
 * and passes the sum through the limiter.
 */
#include "engine/audio/VoiceBank.h"

#include <algorithm>
#include <cmath>

namespace hb {

VoiceId VoiceBank::Start(std::shared_ptr<const ClipSamples> samples, float gain, float pitch, bool loop) {
    // Empty clips are refused because Move takes a remainder by the length and Render reads the
    // frame at length - 1. Ids count up from 1, so 0 cannot be mistaken for a voice.
    if (!samples || samples->Frames() == 0) return 0;
    std::lock_guard lock(m_Mutex);
    Voice v;
    v.id = m_NextId++;
    v.samples = std::move(samples);
    v.gainLeft = gain;
    v.gainRight = gain;
    v.pitch = pitch;
    v.loop = loop;
    m_Voices.push_back(std::move(v));
    return m_Voices.back().id;
}

// Call with m_Mutex held and drop the pointer before releasing it: adding or erasing voices moves
// the others in the vector.
VoiceBank::Voice* VoiceBank::Find(VoiceId id) {
    for (auto& v : m_Voices)
        if (v.id == id) return &v;
    return nullptr;
}

const VoiceBank::Voice* VoiceBank::Find(VoiceId id) const {
    for (const auto& v : m_Voices)
        if (v.id == id) return &v;
    return nullptr;
}

void VoiceBank::Stop(VoiceId id) {
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Voices, [id](const Voice& v) { return v.id == id; });
}

void VoiceBank::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->paused = paused;
}

void VoiceBank::SetGains(VoiceId id, float left, float right) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) {
        v->gainLeft = left;
        v->gainRight = right;
    }
}

void VoiceBank::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->pitch = pitch;
}

void VoiceBank::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->loop = loop;
}

bool VoiceBank::SetSamples(VoiceId id, std::shared_ptr<const ClipSamples> samples) {
    if (!samples || samples->Frames() == 0) return false;
    std::lock_guard lock(m_Mutex);
    Voice* v = Find(id);
    if (!v) return false;
    // In a shorter block the position stops at its end, and the next Move ends the voice or wraps
    // it.
    v->position = std::min(v->position, static_cast<double>(samples->Frames()));
    v->samples = std::move(samples);
    return true;
}

bool VoiceBank::GetPosition(VoiceId id, double& frames) const {
    std::lock_guard lock(m_Mutex);
    const Voice* v = Find(id);
    if (!v) return false;
    frames = v->position;
    return true;
}

bool VoiceBank::SetPosition(VoiceId id, double frames) {
    std::lock_guard lock(m_Mutex);
    Voice* v = Find(id);
    if (!v) return false;
    // The end itself is allowed: Render repeats the last frame once, then Move ends or wraps the
    // voice.
    v->position = std::clamp(frames, 0.0, static_cast<double>(v->samples->Frames()));
    return true;
}

bool VoiceBank::IsActive(VoiceId id) const {
    std::lock_guard lock(m_Mutex);
    return Find(id) != nullptr;
}

bool VoiceBank::IsPlaying(VoiceId id) const {
    std::lock_guard lock(m_Mutex);
    const Voice* v = Find(id);
    return v && !v->paused;
}

size_t VoiceBank::ActiveCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Voices.size();
}

// The remainder also covers steps longer than the clip: in a looping clip of 100 frames, 98 + 250
// = 348 lands on 48.
bool VoiceBank::Move(Voice& v, double frames) {
    const double length = v.samples->Frames();
    v.position += frames;
    if (v.position < length) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, length);
    return true;
}

void VoiceBank::Advance(double seconds) {
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Voices, [seconds](Voice& v) {
        if (v.paused) return false;
        // Half a second of a 44,100 Hz clip at pitch 2 is 44,100 frames. A negative pitch counts
        // as 0, so the voice stands still instead of running backwards.
        return !Move(v, seconds * v.samples->frequency * std::max(0.0f, v.pitch));
    });
}

void VoiceBank::Render(float* out, int frames, int rate) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Voices, [&](Voice& v) {
        if (v.paused) return false;
        const ClipSamples& s = *v.samples;
        const int channels = s.channels;
        const int length = s.Frames();
        // Clip frames per output frame: a 22,050 Hz clip at pitch 1 on a 44,100 Hz device steps by
        // 0.5, so each clip frame is heard twice.
        const double step = static_cast<double>(s.frequency) / rate * std::max(0.0f, v.pitch);
        for (int i = 0; i < frames; ++i) {
            // Nearest frame: clips here are rendered at the device rate, so the step is 1.
            const size_t at = static_cast<size_t>(std::min(static_cast<int>(v.position), length - 1)) * channels;
            const float left = s.data[at];
            const float right = channels > 1 ? s.data[at + 1] : left;
            out[2 * i] += left * v.gainLeft;
            out[2 * i + 1] += right * v.gainRight;
            // A voice that ends partway through the buffer keeps what it has already added and
            // leaves the list.
            if (!Move(v, step)) return true;
        }
        return false;
    });
    // Runs even with no voices left, since the limiter's delay still holds the last frames of
    // earlier sound.
    m_Limiter.Process(out, frames, rate);
}

}  // namespace hb

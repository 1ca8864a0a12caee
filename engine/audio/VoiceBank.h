#pragma once
// The voices now sounding, shared by the main thread (which starts, stops and sets the
// gain of voices) and the device (which mixes them on its own thread, or only advances
// them when there is nothing to hear). One mutex guards the list; every call is short.
//
// Each voice has a gain per output channel (a source placed in the world is panned), and
// the sum of all voices goes through the master limiter, so the device never receives a
// sample above -1 dBFS; quieter sums pass unchanged, a few milliseconds late.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MasterLimiter.h"

namespace hb {

using VoiceId = uint64_t;

class VoiceBank {
public:
    // Starts a voice from the beginning of `samples`; 0 when there is nothing to play.
    VoiceId Start(std::shared_ptr<const ClipSamples> samples, float gain, float pitch, bool loop);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetGain(VoiceId id, float gain) { SetGains(id, gain, gain); }
    // Gains of the left and the right output; a mono clip feeds both.
    void SetGains(VoiceId id, float left, float right);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    // Plays on from the same frame in `samples` (a clip's opening handing over to its whole
    // block); false when the voice has ended or there is nothing to play.
    bool SetSamples(VoiceId id, std::shared_ptr<const ClipSamples> samples);
    // Position in the clip's frames; false when the voice has ended.
    bool GetPosition(VoiceId id, double& frames) const;
    bool SetPosition(VoiceId id, double frames);
    // Still there (playing or paused), and not paused, respectively.
    [[nodiscard]] bool IsActive(VoiceId id) const;
    [[nodiscard]] bool IsPlaying(VoiceId id) const;
    [[nodiscard]] size_t ActiveCount() const;

    // Adds every voice into `out` (stereo, interleaved, `frames` frames at `rate` Hz; the
    // buffer is overwritten) and moves the voices on. The output has passed the master
    // limiter: it never exceeds MasterLimiter::Ceiling() and comes LatencyFrames(rate)
    // frames after the voices' own frames.
    void Render(float* out, int frames, int rate);
    [[nodiscard]] static int LatencyFrames(int rate) noexcept { return MasterLimiter::LatencyFrames(rate); }
    // Moves every voice on by `seconds` without producing sound.
    void Advance(double seconds);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const ClipSamples> samples;
        double position = 0;  // frames of the clip
        float gainLeft = 1;
        float gainRight = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };
    // Moves a voice on by `frames` of its clip; false when a non-looping voice ran out.
    static bool Move(Voice& v, double frames);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    mutable std::mutex m_Mutex;
    std::vector<Voice> m_Voices;
    VoiceId m_NextId = 1;
    MasterLimiter m_Limiter;
};

}  // namespace hb

#pragma once
// The master bus's last stage: a look-ahead peak limiter, so that no sum of voices ever
// leaves the device above the ceiling, and anything under it passes bit for bit.
//
// Per frame n (both channels share one gain, so the stereo picture does not lean):
//   need[n] = min(1, ceiling / max(|left|, |right|))       the gain frame n asks for
//   hold[n] = min(need[n-L+1 .. n])                         the worst of the window
//   env[n]  = hold[n] below env[n-1], else a glide from env[n-1] up to hold[n]  (release)
//   gain[n] = mean(env[n-L+1 .. n])                         a ramp of L frames, no step
//   out[n]  = in[n-L+1] * gain[n]
// Every env in the mean's window comes from a hold window that holds frame n-L+1, so
// gain[n] <= need[n-L+1]: the delayed frame is never above the ceiling, and the gain
// starts falling L frames before a peak arrives instead of clipping it. A final clamp to
// the ceiling only catches float rounding. The delay is L-1 frames (3 ms by default).
//
// The state is fixed in size when built, so the mixing thread never allocates.
#include <array>
#include <cstddef>

namespace hb {

class MasterLimiter {
public:
    static constexpr float k_CeilingDb = -1.0f;
    static constexpr float k_LookAheadSeconds = 0.003f;
    static constexpr float k_ReleaseSeconds = 0.08f;  // time constant of the way back up
    static constexpr int k_MaxLookAhead = 1024;       // frames; enough for 3 ms at 192 kHz

    // Processes `frames` stereo interleaved frames in place at `rate` Hz. A change of rate
    // starts the limiter afresh.
    void Process(float* samples, int frames, int rate);
    // Frames between a frame going in and coming out.
    [[nodiscard]] int LatencyFrames() const noexcept { return m_Length - 1; }
    [[nodiscard]] static int LatencyFrames(int rate) noexcept { return LookAheadFrames(rate) - 1; }
    [[nodiscard]] static float Ceiling() noexcept;

private:
    [[nodiscard]] static int LookAheadFrames(int rate) noexcept;
    void Reset(int rate);

    int m_Rate = 0;
    int m_Length = 1;     // L
    float m_Release = 0;  // share of the distance to the hold closed per frame
    size_t m_Index = 0;   // where the next frame goes in every ring below
    std::array<float, 2 * k_MaxLookAhead> m_Delay{};
    std::array<float, k_MaxLookAhead> m_Need{};
    std::array<float, k_MaxLookAhead> m_Env{};
    // The hold window's minimum, kept as a queue of frame numbers whose needs rise.
    std::array<long long, k_MaxLookAhead> m_Queue{};
    size_t m_QueueHead = 0;
    size_t m_QueueSize = 0;
    long long m_Frame = 0;
    double m_EnvSum = 0;
    int m_EnvBelowOne = 0;  // envs in the mean's window under 1: none, and the gain is 1
    float m_LastEnv = 1;
};

}  // namespace hb

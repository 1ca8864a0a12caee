#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace hb {

float MasterLimiter::Ceiling() noexcept {
    static const float ceiling = std::pow(10.0f, k_CeilingDb / 20.0f);
    return ceiling;
}

int MasterLimiter::LookAheadFrames(int rate) noexcept {
    const int frames = static_cast<int>(std::lround(static_cast<double>(rate) * k_LookAheadSeconds));
    return std::clamp(frames, 1, k_MaxLookAhead);
}

void MasterLimiter::Reset(int rate) {
    m_Rate = rate;
    m_Length = LookAheadFrames(rate);
    m_Release = 1.0f - std::exp(-1.0f / (k_ReleaseSeconds * static_cast<float>(std::max(1, rate))));
    m_Index = 0;
    m_Delay.fill(0.0f);
    m_Need.fill(1.0f);
    m_Env.fill(1.0f);
    m_QueueHead = 0;
    m_QueueSize = 0;
    m_Frame = 0;
    m_EnvSum = m_Length;
    m_EnvBelowOne = 0;
    m_LastEnv = 1;
}

void MasterLimiter::Process(float* samples, int frames, int rate) {
    if (rate != m_Rate) Reset(rate);
    const float ceiling = Ceiling();
    const auto length = static_cast<size_t>(m_Length);
    for (int i = 0; i < frames; ++i) {
        float& left = samples[2 * static_cast<size_t>(i)];
        float& right = samples[2 * static_cast<size_t>(i) + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float need = peak > ceiling ? ceiling / peak : 1.0f;

        // Sliding minimum: drop frames that left the window, then those whose need is no
        // lower than this one's (they can never be the minimum again).
        const long long frame = m_Frame++;
        if (m_QueueSize > 0 && m_Queue[m_QueueHead] <= frame - m_Length) {
            m_QueueHead = (m_QueueHead + 1) % length;
            --m_QueueSize;
        }
        while (m_QueueSize > 0) {
            const size_t back = (m_QueueHead + m_QueueSize - 1) % length;
            if (m_Need[static_cast<size_t>(m_Queue[back] % m_Length)] < need) break;
            --m_QueueSize;
        }
        m_Need[m_Index] = need;
        m_Queue[(m_QueueHead + m_QueueSize) % length] = frame;
        ++m_QueueSize;
        const float hold = m_Need[static_cast<size_t>(m_Queue[m_QueueHead] % m_Length)];

        float env = hold < m_LastEnv ? hold : m_LastEnv + (hold - m_LastEnv) * m_Release;
        // Close enough to 1 is 1, so a quiet passage after a loud one is again untouched.
        if (hold == 1.0f && env > 0.99999f) env = 1.0f;
        m_LastEnv = env;
        const float leaving = m_Env[m_Index];
        m_EnvSum += static_cast<double>(env) - leaving;
        m_EnvBelowOne += (env < 1.0f) - (leaving < 1.0f);
        m_Env[m_Index] = env;
        if (m_EnvBelowOne == 0) m_EnvSum = m_Length;  // no rounding left over from the last peak
        const float gain = m_EnvBelowOne == 0 ? 1.0f : static_cast<float>(m_EnvSum / m_Length);

        // The next ring slot holds the frame L-1 frames back (this one, when L is 1).
        m_Delay[2 * m_Index] = left;
        m_Delay[2 * m_Index + 1] = right;
        const size_t slot = (m_Index + 1) % length;
        const float outLeft = m_Delay[2 * slot];
        const float outRight = m_Delay[2 * slot + 1];
        left = std::clamp(outLeft * gain, -ceiling, ceiling);
        right = std::clamp(outRight * gain, -ceiling, ceiling);
        m_Index = slot;
    }
}

}  // namespace hb

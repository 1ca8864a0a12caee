/*
 * Fixes a constant rate when a fade starts and applies it to the source's current volume until the
 * remaining gap fits within one step.
 */
#include "game/audio/VolumeFade.h"

#include <algorithm>
#include <cmath>

namespace hb {

void VolumeFade::Start(AudioSource& source, float target, float seconds, bool stopAtEnd) {
    m_Target = std::max(0.0f, target);
    m_StopAtEnd = stopAtEnd;
    m_Running = true;
    const float distance = std::fabs(m_Target - source.volume);
    m_Rate = seconds > 0 ? distance / seconds : 0;
    // A rate of 0 also arises when the volume is already at the target; finishing here carries out
    // a requested stop at once.
    if (m_Rate <= 0) Step(source, 0);
}

bool VolumeFade::Step(AudioSource& source, float dt) {
    if (!m_Running) return false;
    const float gap = m_Target - source.volume;
    const float move = m_Rate * std::max(0.0f, dt);
    if (m_Rate <= 0 || std::fabs(gap) <= move) {
        source.volume = m_Target;
        m_Running = false;
        if (m_StopAtEnd) source.Stop();
        return false;
    }
    source.volume += gap > 0 ? move : -move;
    return true;
}

}  // namespace hb

#pragma once
// A source's volume gliding in a straight line to a target over unscaled seconds, moved on
// once a frame by its owner. Gains reach the voices once a frame, so a glide of a second is
// sixty small steps rather than one audible jump.
#include "engine/audio/AudioSource.h"

namespace hb {

class VolumeFade {
public:
    // Starts gliding from the source's present volume; `stopAtEnd` stops the source once
    // the target is reached. Zero seconds jumps at once.
    void Start(AudioSource& source, float target, float seconds, bool stopAtEnd);
    // Moves the glide on by `dt`; false once nothing is gliding. The glide runs on while a
    // clip still renders (a state that hangs on a worker's speed would not replay alike):
    // a render slower than the rise starts the sound part way up.
    bool Step(AudioSource& source, float dt);
    void Cancel() noexcept { m_Running = false; }
    [[nodiscard]] bool IsRunning() const noexcept { return m_Running; }
    [[nodiscard]] float Target() const noexcept { return m_Target; }

private:
    float m_Target = 1;
    float m_Rate = 0;  // volume per second
    bool m_StopAtEnd = false;
    bool m_Running = false;
};

}  // namespace hb

#pragma once
// Plays a particle system again every `interval` seconds of real time.
#include "engine/anim/ParticleSystem.h"

namespace hb {

class IntervalParticleSystemPlayer : public Component {
public:
    Ref<ParticleSystem> particleSystemToPlay;
    float interval = 1;  // seconds

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    double m_NextPlayTime = 0;
};

}  // namespace hb

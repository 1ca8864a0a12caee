#pragma once
// A pooled effect made of particle effects and trails: switched on as a whole when taken
// out for a flight, and off (cleared) when it goes back to its pool.
#include <vector>

#include "engine/base/Ref.h"
#include "game/core/Poolable.h"

namespace hb {

class ParticleSystem;
class Trail;

class PoolableEffect : public Poolable {
public:
    // Stops emitting; live particles finish.
    void StopAll();
    void TurnOffAllSystems();
    void TurnOnAllSystems();
    [[nodiscard]] bool effectsEnabled() const noexcept { return m_EffectsEnabled; }

protected:
    void OnCreate() override;
    void Repool() override;

private:
    std::vector<Ref<ParticleSystem>> m_Systems;
    std::vector<Ref<Trail>> m_Trails;
    bool m_EffectsEnabled = true;
};

// Shows the lighter particle set made for phones and hides the other.
class MobileParticleSelector : public Component {
public:
    Ref<ParticleSystem> defaultParticles;
    Ref<ParticleSystem> mobileParticles;

protected:
    void OnCreate() override;
};

}  // namespace hb

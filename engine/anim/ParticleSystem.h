#pragma once
// A simple particle emitter: particles are born at the object (within a sphere), fly out
// inside a cone around the object's up axis, fall with gravity, and fade from a start to
// an end colour and size over their lifetime. Particles live in world space, so moving
// the emitter leaves them behind. The renderer reads them and draws billboards.
//
// Stop ends emission and lets the living particles finish; Clear removes them at once;
// Rewind sets the emitter's clock back to 0 so its burst fires again.
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/base/Component.h"
#include "engine/base/EnabledList.h"
#include "engine/base/Math.h"

namespace hb {

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    Color colour;
    float size = 0;
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
};

class ParticleSystem : public Component {
public:
    float duration = 5;         // seconds of one emission cycle
    bool loop = true;           // starts the cycle again at its end
    bool playOnEnable = true;
    float startLifetime = 1;    // seconds
    float startSpeed = 5;       // metres per second
    float startSize = 0.2f;     // metres
    float endSize = 0.2f;
    Color startColour = Color::White();
    Color endColour{1, 1, 1, 0};
    float emissionRate = 10;    // particles per second
    int burstCount = 0;         // particles at the start of each cycle
    int maxParticles = 100;
    float gravity = 0;          // multiplier of 9.81 m/s² downwards
    float shapeRadius = 0;      // metres
    float coneAngle = 25;       // degrees around the object's up axis
    bool emissionEnabled = true;

    void Play();
    // Stops emitting; living particles finish.
    void Stop();
    // Stops emitting and removes every particle.
    void StopAndClear();
    void Clear();
    void Rewind();
    void SetEmissionEnabled(bool enabled) { emissionEnabled = enabled; }
    // Emits `count` particles now, whatever the emission state.
    void Emit(int count);
    // Advances by `seconds` as a frame would.
    void Simulate(float seconds);

    [[nodiscard]] bool IsPlaying() const noexcept { return m_Playing; }
    // Playing, or particles still alive.
    [[nodiscard]] bool IsAlive() const noexcept { return m_Playing || !m_Particles.empty(); }
    [[nodiscard]] int ParticleCount() const noexcept { return static_cast<int>(m_Particles.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const noexcept { return m_Particles; }
    [[nodiscard]] float SystemTime() const noexcept { return m_Time; }

protected:
    // Room for the whole budget is taken when the system is made (for a pooled effect,
    // when its pool grows), not at its first burst in the middle of play.
    void OnCreate() override;
    // Final: the renderer's list is joined here.
    void OnEnable() final;
    void OnDisable() final;
    void OnFrame() override;

private:
    void Spawn(Vector3 origin, Quaternion facing);

    std::vector<Particle> m_Particles;
    float m_Time = 0;
    float m_EmitDebt = 0;  // fractional particles carried to the next frame
    bool m_Playing = false;
    ListPlace<ParticleSystem> m_Listed;
    bool m_BurstDone = false;
};

}  // namespace hb

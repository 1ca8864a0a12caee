#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/GraphicsLists.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(ParticleSystem) {
    type.Base<Component>();
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnEnable", &ParticleSystem::playOnEnable);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("endSize", &ParticleSystem::endSize);
    type.Field("startColour", &ParticleSystem::startColour);
    type.Field("endColour", &ParticleSystem::endColour);
    type.Field("emissionRate", &ParticleSystem::emissionRate);
    type.Field("burstCount", &ParticleSystem::burstCount);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("shapeRadius", &ParticleSystem::shapeRadius);
    type.Field("coneAngle", &ParticleSystem::coneAngle);
    type.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
    type.Method("Clear", &ParticleSystem::Clear);
    type.Method("Rewind", &ParticleSystem::Rewind);
}

void ParticleSystem::OnCreate() {
    if (maxParticles > 0) m_Particles.reserve(static_cast<size_t>(maxParticles));
}

void ParticleSystem::OnDisable() { m_Listed.Leave(); }

void ParticleSystem::OnEnable() {
    m_Listed.Join(CurrentGraphicsLists().particleSystems, *this);
    if (playOnEnable) Play();
}

void ParticleSystem::Play() {
    if (m_Playing) return;
    m_Playing = true;
    m_Time = 0;
    m_EmitDebt = 0;
    m_BurstDone = false;
}

void ParticleSystem::Stop() { m_Playing = false; }

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Clear() { m_Particles.clear(); }

void ParticleSystem::Rewind() {
    m_Time = 0;
    m_EmitDebt = 0;
    m_BurstDone = false;
}

void ParticleSystem::Emit(int count) {
    // Room for the whole budget at once, so a system that keeps emitting stops growing early.
    if (count > 0 && maxParticles > 0 && m_Particles.capacity() < static_cast<size_t>(maxParticles))
        m_Particles.reserve(static_cast<size_t>(maxParticles));
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(m_Particles.size()) >= maxParticles) return;
    Transform& t = GetTransform();
    Particle p;
    p.position = t.Position() + Random::InsideUnitSphere() * shapeRadius;
    // A direction inside the cone: tilt from up by up to coneAngle, any way round.
    const float tilt = Random::Range(0.0f, coneAngle) * math::kDeg2Rad;
    const float around = Random::Range(0.0f, 360.0f) * math::kDeg2Rad;
    const Vector3 local{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    p.velocity = t.TransformDirection(local) * startSpeed;
    p.lifetime = std::max(1e-4f, startLifetime);
    p.colour = startColour;
    p.size = startSize;
    m_Particles.push_back(p);
}

void ParticleSystem::OnFrame() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    const Vector3 fall{0, -9.81f * gravity, 0};
    for (Particle& p : m_Particles) {
        p.age += seconds;
        p.velocity += fall * seconds;
        p.position += p.velocity * seconds;
        const float k = math::Clamp01(p.age / p.lifetime);
        p.colour = math::Lerp(startColour, endColour, k);
        p.size = math::Lerp(startSize, endSize, k);
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!m_Playing) return;
    if (!m_BurstDone) {
        m_BurstDone = true;
        if (emissionEnabled) Emit(burstCount);
    }
    m_Time += seconds;
    if (emissionEnabled) {
        m_EmitDebt += emissionRate * seconds;
        const int whole = static_cast<int>(m_EmitDebt);
        m_EmitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
    if (m_Time >= duration) {
        if (loop && duration > 0) {
            m_Time = std::fmod(m_Time, duration);
            m_BurstDone = false;
        } else {
            m_Playing = false;
        }
    }
}

}  // namespace hb

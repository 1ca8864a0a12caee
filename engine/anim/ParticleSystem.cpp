/*
 * Ages, moves and emits the particles of one emitter. Each frame OnFrame hands the frame's delta
 * to Simulate, which first advances the living particles and drops the dead, then, while playing,
 * adds the cycle's burst and the rate-driven emission through Emit and Spawn. That order means a
 * newborn is first aged by the next call. Play, Stop and Rewind touch only the clock, emission
 * debt and flags that Simulate reads, so the living particles are left alone.
 */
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
    // A negative budget cast to size_t would become a huge reservation, hence the test.
    if (maxParticles > 0) m_Particles.reserve(static_cast<size_t>(maxParticles));
}

// Particles and the playing flag survive being disabled, so an emitter that was playing resumes
// its old cycle: the Play in OnEnable then returns at once.
void ParticleSystem::OnDisable() { m_Listed.Leave(); }

void ParticleSystem::OnEnable() {
    m_Listed.Join(CurrentGraphicsLists().particleSystems, *this);
    if (playOnEnable) Play();
}

void ParticleSystem::Play() {
    // Playing again during a cycle does not restart it; Rewind does that.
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
    const int room = maxParticles - static_cast<int>(m_Particles.size());
    // With maxParticles 100 and 95 alive, a request for 10 gives 5. If maxParticles was lowered
    // below the living count, room is negative and nothing is emitted.
    if (count > room) count = room;
    if (count <= 0) return;
    // Room for the whole budget at once, so a system that keeps emitting stops growing early.
    if (m_Particles.capacity() < static_cast<size_t>(maxParticles)) m_Particles.reserve(static_cast<size_t>(maxParticles));
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion facing = t.Rotation();
    for (int i = 0; i < count; ++i) Spawn(origin, facing);
}

void ParticleSystem::Spawn(Vector3 origin, Quaternion facing) {
    Particle p;
    p.position = origin + Random::InsideUnitSphere() * shapeRadius;
    // A direction inside the cone: tilt from up by up to coneAngle, any way round.
    const float tilt = Random::Range(0.0f, coneAngle) * math::kDeg2Rad;
    const float around = Random::Range(0.0f, 360.0f) * math::kDeg2Rad;
    // Already of unit length: tilt 0 gives (0, 1, 0), the local up axis, and tilt 90° lies flat in
    // the xz plane.
    const Vector3 local{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    p.velocity = facing * local * startSpeed;
    // The floor keeps age / lifetime in Simulate finite when startLifetime is 0.
    p.lifetime = std::max(1e-4f, startLifetime);
    p.colour = startColour;
    p.size = startSize;
    m_Particles.push_back(p);
}

void ParticleSystem::OnFrame() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    const float fallen = -9.81f * gravity * seconds;
    const Color from = startColour;
    const Color change{endColour.r - from.r, endColour.g - from.g, endColour.b - from.b, endColour.a - from.a};
    const float sizeChange = endSize - startSize;
    // One pass ages every particle and closes up over the ones that died, keeping the order.
    Particle* const first = m_Particles.data();
    Particle* const end = first + m_Particles.size();
    // If the second of four particles dies, the third moves to slot 1, the fourth to slot 2, and
    // the vector shrinks to 3.
    Particle* kept = first;
    for (Particle* p = first; p != end; ++p) {
        const float age = p->age + seconds;
        if (age >= p->lifetime) continue;
        Particle& q = *kept++;
        if (&q != p) q = *p;
        q.age = age;
        // Velocity changes before position, so this step's fall already counts in this step's
        // movement.
        q.velocity.y += fallen;
        q.position += q.velocity * seconds;
        // A living particle's age lies in [0, lifetime), so this needs no clamping.
        const float k = age / q.lifetime;
        // Colour and size are recomputed from the system's current fields, so editing those also
        // changes particles already in flight.
        q.colour = {from.r + change.r * k, from.g + change.g * k, from.b + change.b * k, from.a + change.a * k};
        q.size = startSize + sizeChange * k;
    }
    m_Particles.resize(static_cast<size_t>(kept - first));

    if (!m_Playing) return;
    if (!m_BurstDone) {
        // Marked done even with emission disabled, so enabling it mid-cycle does not release a
        // late burst.
        m_BurstDone = true;
        if (emissionEnabled) Emit(burstCount);
    }
    m_Time += seconds;
    if (emissionEnabled) {
        // At 10 per second, a 0.25 s step owes 2.5: 2 are emitted and 0.5 is carried, so the next
        // step emits 3. Particles refused for lack of room are not owed again.
        m_EmitDebt += emissionRate * seconds;
        const int whole = static_cast<int>(m_EmitDebt);
        m_EmitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
    if (m_Time >= duration) {
        if (loop && duration > 0) {
            // Keeps the overshoot: 5.2 s in a 5 s cycle restarts at 0.2. The new cycle's burst
            // fires on the next Simulate call.
            m_Time = std::fmod(m_Time, duration);
            m_BurstDone = false;
        } else {
            m_Playing = false;
        }
    }
}

}  // namespace hb

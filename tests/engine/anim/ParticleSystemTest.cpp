/*
 * Checks how many particles and trail points exist, and where, after an engine has been advanced
 * by a known number of fixed steps. The particle tests share one emitter recipe from their
 * fixture, while each trail test builds its own engine with an empty scene. A trail test sets a
 * position and then steps, because the trail samples its object during the step. The expected
 * numbers follow from step length, rate, lifetime and spacing, so changing one of these means
 * working the others out again.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/anim/Trail.h"
#include "engine/base/Transform.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    ParticleSystem& Emitter() {
        auto& object = Create("sparks");
        // Kept inactive during setup, so that the component's creation step runs on activation and
        // finds these settings instead of the defaults.
        object.SetActive(false);
        auto& ps = object.AddComponent<ParticleSystem>();
        ps.emissionRate = 50;
        ps.startLifetime = 0.5f;
        ps.burstCount = 5;
        ps.startColour = Color(1, 0, 0, 1);
        ps.endColour = Color(1, 0, 0, 0);
        object.SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndClearRemovesThemAtOnce) {
    auto& ps = Emitter();
    Step(10, 0.02f);  // burst of 5, then 50 per second for 0.2 s
    EXPECT_EQ(ps.ParticleCount(), 15);
    const Particle& p = ps.Particles().front();
    // The two colours differ only in alpha, 1 against 0, so alpha falls evenly with age: 0.2 s
    // into a 0.5 s life it is 0.6.
    EXPECT_NEAR(p.colour.a, 1 - p.age / p.lifetime, 1e-4f);
    ps.Stop();
    EXPECT_TRUE(ps.IsAlive());
    Step(18, 0.02f);  // the burst has lived its 0.5 s, the last ones have not
    EXPECT_GT(ps.ParticleCount(), 0);
    EXPECT_LT(ps.ParticleCount(), 15);
    // Brings the total to 0.76 s, past the 0.7 s or so at which a particle born just before Stop
    // ends.
    Step(10, 0.02f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    Step(5, 0.02f);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionOffKeepsPlayingWithoutNewParticlesAndRewindFiresTheBurstAgain) {
    auto& ps = Emitter();
    ps.SetEmissionEnabled(false);
    Step(10, 0.02f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    ps.SetEmissionEnabled(true);
    // With no steady rate, the five particles counted below can only come from the burst.
    ps.emissionRate = 0;
    ps.Rewind();
    Step();
    EXPECT_EQ(ps.ParticleCount(), 5);
    EXPECT_NEAR(ps.SystemTime(), 0.02f, 1e-6f);
}

TEST(TrailTest, KeepsRecentPointsSpacedByTheMinimumDistance) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.Scenes().RegisterScene("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Empty");
    auto& trail = engine.CreateObject("rider").AddComponent<Trail>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.5f;
    // Points land on even i, 0.5 apart. After i = 19 those from 14, 16 and 18 are left, about 0.1,
    // 0.06 and 0.02 s old.
    for (int i = 0; i < 20; ++i) {
        trail.GetTransform().SetPosition({i * 0.25f, 0, 0});
        engine.Step(0.02f);
    }
    // Every other frame moves far enough; points older than 0.1 s are gone.
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 4.5f);
    EXPECT_GT(trail.WidthAt(trail.Points().front()), 0.0f);
    Log::SetConsoleEnabled(true);
}

// A pooled shot's trail is taken out in the middle of play: its points must find room.
TEST(TrailTest, AFreshTrailTakesAPointAFrameForItsWholeLifeWithoutAllocating) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.Scenes().RegisterScene("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Empty");
    auto& trail = engine.CreateObject("shot").AddComponent<Trail>();
    trail.minVertexDistance = 0.1f;
    // Lays the first point before counting begins, so setup is not measured. The 57 moves below
    // bring the total to 58 points within 0.97 s.
    engine.Step(1 / 60.0f);
    AllocationCounter counter;
    for (int i = 1; i < 58; ++i) {
        trail.GetTransform().SetPosition({i * 0.5f, 0, 0});
        engine.Step(1 / 60.0f);
    }
    // Read before the checks, so that nothing they allocate is counted.
    const uint64_t allocations = counter.Count();
    EXPECT_EQ(trail.Points().size(), 58u) << "no point of the last second has gone";
    EXPECT_EQ(allocations, 0u);
    Log::SetConsoleEnabled(true);
}

TEST(TrailTest, SegmentsSpanNeighbouringPointsUpToTheObjectAndFaceTheEye) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.Scenes().RegisterScene("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Empty");
    auto& trail = engine.CreateObject("rider").AddComponent<Trail>();
    trail.time = 10;
    trail.minVertexDistance = 1;
    // Equal widths take age out of the sum: each segment must be 0.5 wide.
    trail.startWidth = trail.endWidth = 0.5f;
    for (float x : {0.0f, 1.0f, 2.0f, 2.5f}) {  // the last move is too short for a point
        trail.GetTransform().SetPosition({x, 0, 0});
        engine.Step(0.02f);
    }
    ASSERT_EQ(trail.Points().size(), 3u);
    const Vector3 eye{1, 10, 0};
    std::vector<TrailSegment> segments;
    trail.BuildSegments(eye, segments);
    ASSERT_EQ(segments.size(), 3u);  // two between points, one up to the object at x = 2.5
    const float lengths[] = {1, 1, 0.5f};
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const Matrix4& m = segments[i].model;
        // The model matrix stretches a unit quad: local x from -0.5 to 0.5 runs along the segment,
        // and column 1 carries the width.
        const Vector3 start{m * Vector4(-0.5f, 0, 0, 1)};
        const Vector3 end{m * Vector4(0.5f, 0, 0, 1)};
        EXPECT_NEAR(start.x, i * 1.0f, 1e-5f);
        EXPECT_NEAR(end.x, start.x + lengths[i], 1e-5f);
        EXPECT_NEAR(glm::length(Vector3{m[1]}), 0.5f, 1e-5f);
        // The quad's drawn face (-z) looks at the eye, and the basis is not mirrored.
        const Vector3 face{m * Vector4(0, 0, -1, 0)};
        EXPECT_GT(glm::dot(face, eye - Vector3{m[3]}), 0.0f);
        EXPECT_GT(glm::determinant(Matrix4(m)), 0.0f);
    }
    // The vector still holds three segments here, so finding it empty also shows that
    // BuildSegments replaces old contents.
    trail.BuildSegments(Vector3{100, 0, 0}, segments);  // seen end-on: nothing to draw
    EXPECT_TRUE(segments.empty());
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace hb::test

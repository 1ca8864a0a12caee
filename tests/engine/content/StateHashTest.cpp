/*
 * Checks that the state hash of an engine reacts to transforms, authored component fields and the
 * enabled flag, but not to live particles. The main test changes one thing at a time and compares
 * with the hash taken just before, so the order of its steps matters.
 */
#include "engine/base/Transform.h"
#include "engine/content/StateHash.h"

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class StateHashTest : public EngineFixture {
protected:
    StateHashTest() {
        auto& emitter = Create("Emitter");
        Create("Spark", &emitter);
        particles = &emitter.AddComponent<ParticleSystem>();
    }
    ParticleSystem* particles = nullptr;
};

TEST_F(StateHashTest, FollowsTransformsAndAuthoredFieldsOnly) {
    const uint64_t start = ComputeStateHash(engine);
    // Hashing twice with no change in between must agree, or the inequalities below would prove
    // nothing.
    EXPECT_EQ(ComputeStateHash(engine), start);
    EXPECT_EQ(FormatStateHash(start).size(), 16u);

    particles->Owner().Find("Spark")->GetTransform().SetLocalPosition({0, 0.5f, 0});
    const uint64_t moved = ComputeStateHash(engine);
    EXPECT_NE(moved, start);

    particles->startSpeed = 6;
    const uint64_t authored = ComputeStateHash(engine);
    EXPECT_NE(authored, moved);

    particles->Emit(3);  // particles are not authored
    // Compared with the hash after the startSpeed change, the last authored state.
    EXPECT_EQ(ComputeStateHash(engine), authored);
    particles->SetEnabled(false);
    EXPECT_NE(ComputeStateHash(engine), authored);
}

TEST(StateHash, PrintsSixteenHexDigits) {
    EXPECT_EQ(FormatStateHash(0x0123456789abcdefull), "0123456789abcdef");
    // Leading zeros are kept, so even zero fills the full width.
    EXPECT_EQ(FormatStateHash(0), "0000000000000000");
}

}  // namespace
}  // namespace hb::test

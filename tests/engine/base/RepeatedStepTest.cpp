// The repeated steps' base versions cannot be called from a subclass, so taking a step is
// the same as overriding it and a class is never dropped from a step it takes.
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Asks, from inside a subclass, whether an override could call each base version.
struct BaseStepProbe : Component {
    template <typename Self = BaseStepProbe>
    static constexpr bool CanCallBaseFrame() {
        return requires(Self& self) { self.Component::OnFrame(); };
    }
    template <typename Self = BaseStepProbe>
    static constexpr bool CanCallBasePhysicsStep() {
        return requires(Self& self) { self.Component::OnPhysicsStep(); };
    }
    template <typename Self = BaseStepProbe>
    static constexpr bool CanCallBaseLateFrame() {
        return requires(Self& self) { self.Component::OnLateFrame(); };
    }
    template <typename Self = BaseStepProbe>
    static constexpr bool CanCallBaseEnable() {
        return requires(Self& self) { self.Component::OnEnable(); };
    }
};

TEST(RepeatedStep, BaseVersionsAreOutOfReachOfOverrides) {
    EXPECT_FALSE(BaseStepProbe::CanCallBaseFrame());
    EXPECT_FALSE(BaseStepProbe::CanCallBasePhysicsStep());
    EXPECT_FALSE(BaseStepProbe::CanCallBaseLateFrame());
    // The probe itself works: the other steps stay callable.
    EXPECT_TRUE(BaseStepProbe::CanCallBaseEnable());
}

// An intermediate class that takes the step, and a subclass that extends it the usual way.
class Ticking : public Component {
public:
    int ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

class CountingTicking : public Ticking {
public:
    int extra = 0;

protected:
    void OnFrame() override {
        Ticking::OnFrame();
        ++extra;
    }
};

class RepeatedStepTest : public EngineFixture {};

TEST_F(RepeatedStepTest, SubclassesCallingTheirParentsStepKeepStepping) {
    auto& first = Create("a").AddComponent<CountingTicking>();
    Step(10);
    auto& second = Create("b").AddComponent<CountingTicking>();
    Step(10);
    EXPECT_EQ(first.ticks, 20);
    EXPECT_EQ(first.extra, 20);
    EXPECT_EQ(second.ticks, 10);
    EXPECT_EQ(second.extra, 10);
}

}  // namespace
}  // namespace hb::test

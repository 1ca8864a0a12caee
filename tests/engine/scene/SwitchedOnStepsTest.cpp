// A component switched on at each moment of the frame takes its first-frame step and its
// repeated steps from the right frame: the step lists keep whether a component has
// started beside it, so every way of starting and switching on must keep that in step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Trace.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

enum class Moment { FirstFrameStep, FrameStep, BetweenFramesAfterStarting, OwnFirstFrameStep };

// Switches its target on (or, for its own first-frame step, off) once, at its moment.
class Switcher : public Component {
public:
    Ref<Component> target;
    Moment moment = Moment::FirstFrameStep;

protected:
    void OnStart() override {
        if (moment == Moment::FirstFrameStep) SwitchOn();
        if (moment == Moment::OwnFirstFrameStep) SetEnabled(false);
    }
    void OnFrame() override {
        if (moment == Moment::FrameStep) SwitchOn();
        if (moment == Moment::OwnFirstFrameStep) frames++;
    }

private:
    void SwitchOn() {
        if (Component* c = target.Get(); c && !c->IsEnabled()) c->SetEnabled(true);
    }

public:
    int frames = 0;
};

struct SwitchCase {
    const char* name;
    Moment moment;
    Lines firstFrame, secondFrame;
    friend std::ostream& operator<<(std::ostream& out, const SwitchCase& c) { return out << c.name; }
};

class SwitchedOnStepsTest : public EngineFixture, public ::testing::WithParamInterface<SwitchCase> {
protected:
    TraceLog trace;
};

TEST_P(SwitchedOnStepsTest, StartsOnceAndStepsFromTheRightFrame) {
    const SwitchCase& c = GetParam();
    auto& switcher = Create("a").AddComponent<Switcher>();
    switcher.moment = c.moment;
    Tracer& b = AddTracer(Create("b"), trace, "b");
    switcher.target = &b;
    if (c.moment == Moment::BetweenFramesAfterStarting) Step();
    b.SetEnabled(false);
    if (c.moment == Moment::BetweenFramesAfterStarting) b.SetEnabled(true);
    trace.Clear();
    Step();
    EXPECT_EQ(trace.lines, c.firstFrame);
    trace.Clear();
    Step();
    EXPECT_EQ(trace.lines, c.secondFrame);
    if (c.moment == Moment::OwnFirstFrameStep) {
        EXPECT_EQ(switcher.frames, 0);
    }
}

const Lines k_Steps = {"b:physics", "b:frame", "b:late"};
Lines Then(Lines first, const Lines& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SwitchedOnStepsTest,
    ::testing::Values(
        // Enabled while the first-frame steps run: starts in the same pass, steps at once.
        SwitchCase{"EnabledByAFirstFrameStep", Moment::FirstFrameStep, Then({"b:enable", "b:start"}, k_Steps), k_Steps},
        // Enabled during the frame's walk: joins the next walks, starts the next frame.
        SwitchCase{"EnabledByAFrameStep", Moment::FrameStep, {"b:enable"}, Then({"b:start"}, k_Steps)},
        // Switched off and on again after starting: no second start, steps at once.
        SwitchCase{"ReenabledAfterStarting", Moment::BetweenFramesAfterStarting, k_Steps, k_Steps},
        // A component that switches itself off in its first-frame step takes no step.
        SwitchCase{"SwitchedOffInItsOwnFirstFrameStep", Moment::OwnFirstFrameStep, {}, {}}),
    CaseName());

}  // namespace
}  // namespace hb::test

// The player's input: sampled once a frame, the attack pulse, the two blocks, the one
// registered instance, and the rider reading through it.
#include <gtest/gtest.h>

#include "engine/riding/RiderInput.h"
#include "game/world/PlayerInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

// Drives the component with scripted key and mouse events. Script() lists events by frame number,
// Frames() advances the engine, and the results are read from PlayerInput or, where the rider
// matters, from RiderInput.
class PlayerInputTest : public UiFixture {
protected:
    // RiderInput is static, so a source or a held key left by one test would reach the next one
    // without these resets.
    PlayerInputTest() { RiderInput::Reset(); }
    ~PlayerInputTest() override { RiderInput::Reset(); }

    PlayerInput& Make(const std::string& objectName = "Player") {
        return Create(objectName).AddComponent<PlayerInput>();
    }
    // Steps at 100 frames a second, so 0.01 s a frame.
    void Frames(int count) { Step(count, 0.01f); }
};

TEST_F(PlayerInputTest, OneFire1PressIsAnAttackFor30MillisecondsOfGameTime) {
    PlayerInput& input = Make();
    Script(R"([{"frame": 2, "key": "LeftControl"}])");
    Frames(1);
    EXPECT_FALSE(input.Attack());
    Frames(1);  // the press; the key is up again in the next frame
    EXPECT_TRUE(input.Attack());
    // Counting from the press in frame 2, frame 4 is 0.02 s later and still inside the pulse.
    // Frame 5 is 0.03 s later, and the end itself already counts as off.
    Frames(2);
    EXPECT_TRUE(input.Attack()) << "0.02 s after the press";
    Frames(1);
    EXPECT_FALSE(input.Attack()) << "0.03 s after the press";
}

TEST_F(PlayerInputTest, ASecondPressDuringThePulseStretchesItWithoutADrop) {
    PlayerInput& input = Make();
    // The first press alone would end in frame 4. The second, in frame 3, moves the end to frame
    // 6, so frames 1 to 5 are on without a gap.
    Script(R"([{"frame": 1, "key": "LeftControl"}, {"frame": 3, "key": "LeftControl"}])");
    std::vector<bool> seen;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        seen.push_back(input.Attack());
    }
    // Presses in frames 1 and 3 (0.02 s apart): on until 0.03 s after the second.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, true, false, false}));
}

TEST_F(PlayerInputTest, EveryBlockHidesMovementCameraJumpAndAttackButNotPause) {
    struct Case {
        const char* name;
        void (*block)(PlayerInput&);
        void (*lift)(PlayerInput&);
    };
    const Case cases[] = {
        {"designer flag", [](PlayerInput& p) { p.playerControllerInputBlocked = true; },
         [](PlayerInput& p) { p.playerControllerInputBlocked = false; }},
        {"external block", [](PlayerInput& p) { p.ReleaseControl(); }, [](PlayerInput& p) { p.GainControl(); }},
        // A cutscene, a fly-over or a pause overlay holds the rider's controls.
        {"rider's controls held", [](PlayerInput& p) { RiderInput::Block(&p); }, [](PlayerInput& p) { RiderInput::Unblock(&p); }},
    };
    PlayerInput& input = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block(input);
        // Frames count on from the script's start: this case's events come next.
        const int64_t f = script->FrameNumber();
        Script(fmt::format(R"([{{"frame": {0}, "keyDown": "D"}}, {{"frame": {0}, "keyDown": "W"}}, {{"frame": {0}, "keyDown": "Space"}},
                   {{"frame": {0}, "mouseMove": [100, 100]}}, {{"frame": {1}, "mouseMove": [140, 120]}},
                   {{"frame": {1}, "key": "LeftControl"}}, {{"frame": {1}, "key": "Escape"}}])",
                           f + 1, f + 2));
        Frames(2);
        EXPECT_EQ(input.MoveInput(), Vector2(0));
        EXPECT_EQ(input.CameraInput(), Vector2(0));
        EXPECT_FALSE(input.JumpInput());
        EXPECT_FALSE(input.Attack());
        EXPECT_TRUE(input.Pause());
        EXPECT_EQ(RiderInput::Move(), Vector2(0)) << "the rider reads zero too";
        // Sampling went on under the block: lifted, the values are there at once.
        c.lift(input);
        EXPECT_EQ(input.MoveInput(), Vector2(1, 1));
        EXPECT_GT(input.CameraInput().x, 0);
        EXPECT_TRUE(input.JumpInput());
        EXPECT_TRUE(input.Attack());
        EXPECT_EQ(RiderInput::Move(), Vector2(1, 1));
        Script(fmt::format(R"([{{"frame": {0}, "keyUp": "D"}}, {{"frame": {0}, "keyUp": "W"}}, {{"frame": {0}, "keyUp": "Space"}}])",
                           script->FrameNumber() + 1));
        Frames(5);
    }
}

TEST_F(PlayerInputTest, HaveControlCountsOnlyTheExternalBlock) {
    PlayerInput& input = Make();
    input.playerControllerInputBlocked = true;
    // The designer flag hides the input just as the external block does, yet control still counts
    // as held.
    EXPECT_TRUE(input.HaveControl());
    input.ReleaseControl();
    EXPECT_FALSE(input.HaveControl());
    input.GainControl();
    EXPECT_TRUE(input.HaveControl());
}

TEST_F(PlayerInputTest, ASecondInstanceIsRefusedNamingBothAndTheFirstStaysRegistered) {
    PlayerInput& first = Make("Rider");
    // The second component is still created; it just does not take over the registration.
    Make("Cutscene");
    EXPECT_EQ(PlayerInput::Instance(), &first);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error,
                                      "There cannot be more than one PlayerInput script.  The instances are Rider and Cutscene."));
}

TEST_F(PlayerInputTest, TheInstanceReadsEmptyOnceDestroyedAndTheNextOneRegisters) {
    PlayerInput& first = Make("Rider");
    EXPECT_EQ(PlayerInput::Instance(), &first);
    engine.Destroy(&first.Owner());
    Frames(1);
    EXPECT_EQ(PlayerInput::Instance(), nullptr);
    // The rider's source must be gone as well, or it would go on reading from a destroyed
    // component.
    EXPECT_EQ(RiderInput::Source(), nullptr);
    PlayerInput& next = Make("NextScene");
    EXPECT_EQ(PlayerInput::Instance(), &next);
    // A new instance after the old one is destroyed is a normal change of scene, not a duplicate,
    // so no error may be logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A cutscene switches the component off: a key held when it went off (a W tap in the
// first frames of the intro) must not keep the horse going under the title.
TEST_F(PlayerInputTest, SwitchedOffItReadsNeutralForTheRiderAndTheCameraUntilSwitchedOn) {
    PlayerInput& input = Make();
    Script(R"([{"frame": 1, "keyDown": "W"}, {"frame": 1, "keyDown": "Space"}, {"frame": 1, "key": "LeftControl"},
               {"frame": 1, "key": "Escape"}, {"frame": 1, "mouseMove": [100, 100]}, {"frame": 2, "mouseMove": [140, 120]},
               {"frame": 3, "keyUp": "W"}, {"frame": 3, "keyUp": "Space"}, {"frame": 6, "keyDown": "D"}])");
    Frames(2);
    ASSERT_EQ(input.MoveInput(), Vector2(0, 1));
    input.SetEnabled(false);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Frames(1);
        EXPECT_EQ(input.MoveInput(), Vector2(0));
        EXPECT_EQ(input.CameraInput(), Vector2(0));
        EXPECT_FALSE(input.JumpInput());
        EXPECT_FALSE(input.Attack());
        EXPECT_FALSE(input.Pause());
        EXPECT_EQ(RiderInput::Move(), Vector2(0));
        EXPECT_FALSE(RiderInput::JumpPressed());
    }
    input.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(input.MoveInput(), Vector2(1, 0)) << "sampled afresh once on";
    EXPECT_FALSE(input.Attack()) << "the pulse ended while off";
}

TEST_F(PlayerInputTest, TheRiderJumpsOnceForAHeldJump) {
    Make();
    // Space is down from frame 1 until it goes up in frame 5. The rider gets the jump in one of
    // those frames, not in each one the key is held.
    Script(R"([{"frame": 1, "keyDown": "Space"}, {"frame": 5, "keyUp": "Space"}])");
    int jumps = 0;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        jumps += RiderInput::JumpPressed() ? 1 : 0;
    }
    EXPECT_EQ(jumps, 1);
}

}  // namespace
}  // namespace hb::test

// In a checkpoint level the rider's controls come through the player-input component, so a
// cutscene or sequence that takes control away stops the horse answering the keys.
#include <gtest/gtest.h>

#include "game/world/PlayerInput.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class LevelPlayerInputTest : public LevelSceneFixture {};

TEST_F(LevelPlayerInputTest, TakingControlAwayStopsTheRiderAndGivingItBackRidesOn) {
    Open("Level01");
    Frames(3);
    PlayerInput* input = PlayerInput::Instance();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(HorseRider::Current(), nullptr);

    input->ReleaseControl();
    Hold("W");
    Frames(120);
    EXPECT_LT(HorseRider::Current()->Speed(), 0.1f);

    input->GainControl();
    Frames(120);
    EXPECT_GT(HorseRider::Current()->Speed(), 1.0f);
}

}  // namespace
}  // namespace hb::test

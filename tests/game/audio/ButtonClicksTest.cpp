// Every button of every mode clicks: the levels' pause menus and end screens, the race,
// the tunnel, the village and the battles' HUDs. The menus' own buttons click through
// their controller and are covered with the menus.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/audio/SoundSet.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class ButtonClicksTest : public LevelSceneFixture {};

bool Clicks(const Button& button) {
    for (const WiredEvent::Call& call : button.onClick.Calls()) {
        if (!dynamic_cast<SoundSet*>(call.target.Get()) || (call.method != "Play" && call.method != "PlayOneShot"))
            continue;
        if (call.argument && call.argument->is_string() && call.argument->get<std::string>() == "button") return true;
    }
    return false;
}

TEST_F(ButtonClicksTest, EveryButtonOfEveryModeClicks) {
    for (const char* scene : {"Level01", "Level02", "Level03", "Level04", "Level05", "HorseRace", "Tunnel",
                              "OpenWorld", "Battle01", "Battle02"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        Frames(1);
        std::vector<Button*> buttons;
        engine.Scenes().ActiveScene()->FindComponents(buttons, true);
        EXPECT_GT(buttons.size(), 3u);
        for (Button* button : buttons) {
            const std::string where = button->Owner().Root().name + "/" + button->Owner().name;
            EXPECT_TRUE(Clicks(*button)) << where << " is silent";
        }
    }
}

}  // namespace
}  // namespace hb::test

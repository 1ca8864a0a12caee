// The stable's small pieces in playable scenes and on menu pages: the chosen horse, its
// upgrade values, the names, and the gem unlock control.
#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "game/stable/BuyButton.h"
#include "game/stable/HorseAndPlayerData.h"
#include "game/stable/NamingForm.h"
#include "game/stable/ObjectEnabler.h"
#include "game/stable/SetUpgradeValues.h"
#include "game/ui/SoundManager.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

// Checks small stable components one at a time, most of them against preferences written just
// before. The chosen horse's index is stored under "Horse", and the values and names that belong
// to a horse have that index at the end of their key. Make creates a component with its fields
// already set, and the following Step lets it act. The gem control is the exception: it is taken
// from the opened menu.
class StableWidgetsTest : public MenuFixture {
protected:
    // Builds a component the way a scene does: fields set before it is created.
    template <typename T, typename Fill>
    T& Make(const std::string& objectName, Fill fill) {
        SceneObject& o = Create(objectName);
        // While the object is inactive the component does not start, so it first runs after fill
        // has set its fields. Started earlier, it would find empty lists and references.
        o.SetActive(false);
        T& t = o.AddComponent<T>();
        fill(t);
        o.SetActive(true);
        return t;
    }
};

TEST_F(StableWidgetsTest, ObjectEnablerSwitchesOnTheStoredHorseOnly) {
    Preferences::SetInt("Horse", 2);
    std::vector<SceneObject*> horses;
    for (int i = 0; i < 4; ++i) {
        horses.push_back(&Create("Horse" + std::to_string(i)));
        // All horses start hidden, so one that is active afterwards was switched on by the
        // enabler.
        horses.back()->SetActive(false);
    }
    Make<ObjectEnabler>("Enabler", [&](ObjectEnabler& e) {
        for (SceneObject* h : horses) e.ObjectsToEnable.emplace_back(h);
    });
    Step();
    EXPECT_FALSE(horses[0]->ActiveSelf());
    EXPECT_TRUE(horses[2]->ActiveSelf());
}

TEST_F(StableWidgetsTest, UpgradeValuesDefaultToOneHundredAndFollowTheStore) {
    Preferences::SetInt("StaminaVar1", 70);
    FloatVariable stamina0, health0, stamina1, health1;
    // Zeroed so that a 100 found later must have been written by the component. Only the second
    // horse's stamina is stored, so the others take the default.
    stamina0.value = health0.value = stamina1.value = health1.value = 0;
    Make<SetUpgradeValues>("Upgrades", [&](SetUpgradeValues& s) {
        s.Horses = {{&stamina0, &health0}, {&stamina1, &health1}};
    });
    Step();
    EXPECT_FLOAT_EQ(stamina0.value, 100);
    EXPECT_FLOAT_EQ(health0.value, 100);
    EXPECT_FLOAT_EQ(stamina1.value, 70);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[STABLE] Horse 1: stamina 70"));
}

TEST_F(StableWidgetsTest, NamesShowAsRiderSlashHorseAndTheNamingPageStoresThem) {
    SceneObject& labelObject = Create("Names");
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    Make<HorseAndPlayerData>("Empty", [&](HorseAndPlayerData& d) { d.HorseAndPlayerName = &label; });
    Step();
    // With neither name stored only the separator remains.
    EXPECT_EQ(label.text, "/");

    // Must be set before Save, which stores the names under the current horse's index, here
    // "PlayerName1".
    Preferences::SetInt("Horse", 1);
    InputField& rider = Create("Rider").AddComponent<InputField>();
    InputField& horse = Create("HorseName").AddComponent<InputField>();
    rider.SetText("Ada");
    horse.SetText("Juniper");
    NamingForm& form = Make<NamingForm>("Form", [&](NamingForm& f) {
        f.riderName = &rider;
        f.horseName = &horse;
    });
    form.Save();
    EXPECT_EQ(Preferences::GetString("PlayerName1"), "Ada");
    EXPECT_EQ(Preferences::GetInt("SelectedCharacter"), 1);
    // A second component on the same label picks up the names stored since the first one ran.
    Make<HorseAndPlayerData>("Named", [&](HorseAndPlayerData& d) { d.HorseAndPlayerName = &label; });
    Step();
    EXPECT_EQ(label.text, "Ada/Juniper");
}

TEST_F(StableWidgetsTest, TheGemUnlockControlSwapsItsLookOnceBoughtAndRefusesWithoutGems) {
    Open();
    Step(2);
    auto* banner = engine.FindComponent<BuyButton>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->LockedButton->ActiveSelf());
    int refused = 0;
    banner->UnableToUnlock.AddAction([&] { ++refused; });
    // Without gems the control raises its event, opens a dialog and plays the back sound, but
    // unlocks nothing.
    banner->UnlockButton();
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(menu->IsModelWindowOpen());
    EXPECT_EQ(SoundManager::Instance()->BackBtn.simultaneousPlayCount, 1);
    // Exactly the price, so the purchase leaves 0.
    Manager().AddGems(30);
    banner->UnlockButton();
    EXPECT_EQ(Manager().GetGems(), 0);
    EXPECT_FALSE(banner->LockedButton->ActiveSelf());
    EXPECT_TRUE(banner->UnlockedButton->ActiveSelf());
    // Enough for a second purchase, so it is the unlocked state and not a lack of gems that
    // prevents another charge.
    Manager().AddGems(30);
    banner->UnlockButton();  // already unlocked: nothing more to pay
    EXPECT_EQ(Manager().GetGems(), 30);
}

}  // namespace
}  // namespace hb::test

// The rider's kick and reach in a small world: targets listed as they enter, attacked
// after the wait, interacted with or sent "Use"/"Wand", and the touch layer's query.
#include <gtest/gtest.h>

#include "engine/base/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereShape.h"
#include "engine/quests/ItemInventory.h"
#include "engine/quests/MessageBus.h"
#include "engine/quests/QuestTarget.h"
#include "engine/quests/TouchButton.h"
#include "engine/quests/TouchInput.h"
#include "game/quests/QuestAttacker.h"
#include "game/quests/QuestInteractor.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

// Checks how a kick and an interaction reach the targets inside a trigger sphere, and how
// on-screen buttons are queried. Reach builds a still sphere that carries the component under
// test, and Target builds solid spheres whose events append the target's name to shared lists.
// Frames have to run after the objects are built, so that physics can report who is inside, before
// a kick or key is given. The lists are then compared in order, so both the targets hit and their
// sequence count.
class QuestInteractionTest : public UiFixture {
protected:
    QuestInteractionTest() { InstallPhysics(engine); }

    template <typename T>
    T& Reach(const std::string& who) {
        SceneObject& o = Create(who);
        auto& body = o.AddComponent<PhysicsBody>();
        // Kinematic and without gravity, the reach stays where it was created while frames pass.
        body.isKinematic = true;
        body.useGravity = false;
        auto& volume = o.AddComponent<SphereShape>();
        // Targets stand 1 from the centre with a radius of 0.5, so they lie wholly inside.
        volume.radius = 2;
        volume.SetTrigger(true);
        return o.AddComponent<T>();
    }
    QuestTarget& Target(const std::string& what, Vector3 position, int volumes = 1) {
        SceneObject& o = Create(what);
        o.GetTransform().SetPosition(position);
        // Every volume is a shape of its own and can enter or leave the reach separately from the
        // others.
        for (int i = 0; i < volumes; ++i) o.AddComponent<SphereShape>().radius = 0.5f;
        QuestTarget& target = o.AddComponent<QuestTarget>();
        // The name is captured by value, since the callback outlives this call.
        target.attacked.AddAction([this, what] { attacks.push_back(what); });
        target.interacted.AddAction([this, what] { interactions.push_back(what); });
        return target;
    }
    void Frames(int count) { Step(count, 0.02f); }

    std::vector<std::string> attacks, interactions;
};

TEST_F(QuestInteractionTest, AnAttackLandsAfterTheWaitOnEveryListedTargetTwiceForTwoVolumes) {
    QuestAttacker& kick = Reach<QuestAttacker>("Hooves");
    QuestTarget& crate = Target("Crate", {1, 0, 0}, 2);
    Target("Barrel", {-1, 0, 0});
    Frames(2);
    // Two entries for the crate's two volumes and one for the barrel.
    ASSERT_EQ(kick.Targets().size(), 3u);
    EXPECT_EQ(crate.TargetedCount(), 2);
    kick.Damage();
    // 19 frames of 0.02 s make 0.38 s, just short of the 0.4 s wait; the two that follow make 0.42
    // s.
    Frames(19);
    EXPECT_TRUE(attacks.empty()) << "0.38 s";
    Frames(2);
    EXPECT_EQ(attacks, (std::vector<std::string>{"Crate", "Crate", "Barrel"}));

    // One of the crate's two volumes leaves: it stays listed once.
    auto* second = crate.Owner().GetComponents<SphereShape>()[1];
    // The crate stands at x = 1, so this puts the volume at x = 11, far outside the reach of 2.
    second->center = {10, 0, 0};
    second->Refresh();
    Frames(2);
    EXPECT_EQ(kick.Targets().size(), 2u);
    EXPECT_EQ(crate.TargetedCount(), 1);
}

TEST_F(QuestInteractionTest, DeactivatedTargetsAreDroppedAndDestroyedOnesDuringTheWaitSkipped) {
    QuestAttacker& kick = Reach<QuestAttacker>("Hooves");
    QuestTarget& sheep = Target("Sheep", {1, 0, 0});
    QuestTarget& crate = Target("Crate", {-1, 0, 0});
    Target("Barrel", {0, 0, 1});
    Frames(2);
    // Switched off with no frame run before the kick, so the kick itself must drop it from the
    // list.
    sheep.Owner().SetActive(false);
    kick.Damage();
    EXPECT_EQ(kick.Targets().size(), 2u) << "cleaned before the wait";
    // The crate is still listed when the kick starts and is gone when it lands, so the list must
    // be checked again at the blow.
    engine.Destroy(&crate.Owner());
    // 0.5 s, enough for the wait to run out.
    Frames(25);
    EXPECT_EQ(attacks, (std::vector<std::string>{"Barrel"}));
}

TEST_F(QuestInteractionTest, Fire2InteractsWithNoItemInUseAndSendsUseWandAddressedOtherwise) {
    Reach<QuestInteractor>("Reach");
    QuestTarget& sheep = Target("Sheep", {1, 0, 0});
    QuestTarget& ewe = Target("Ewe", {-1, 0, 0});
    std::vector<const hb::Object*> addressed;
    MessageSubscription used = MessageBus::AddListener("Use", "Wand", [&](const MessageArgs& args) { addressed.push_back(args.target.Get()); });
    Frames(2);
    Script(R"([{"frame": 1, "key": "LeftAlt"}])");
    Frames(2);
    EXPECT_EQ(interactions, (std::vector<std::string>{"Sheep", "Ewe"})) << "no inventory counts as no item in use";

    ItemInventory& inventory = Create("Player").AddComponent<ItemInventory>();
    inventory.items = {"Wand", "Lantern"};
    // The lantern is in use, yet the listener waits for "Wand": the parameter does not follow the
    // item.
    inventory.UseItem(1);
    // Frame numbers carry on from the script before: two frames have run, so 3 is the next one.
    // The mouse button stands for Fire2 here, as LeftAlt did above.
    Script(R"([{"frame": 3, "mouseDown": 1}, {"frame": 4, "mouseUp": 1}])");
    Frames(3);
    EXPECT_EQ(interactions.size(), 2u);
    EXPECT_EQ(addressed, (std::vector<const hb::Object*>{&sheep.Owner(), &ewe.Owner()})) << "the same message whatever the item";
    MessageBus::RemoveListener(used);
}

TEST_F(QuestInteractionTest, TheTouchLayerAnswersForOnScreenButtonsAndTheInputMapAndWarnsOnceForOthers) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& button = MakeImage(canvas, "Interact", {1000, 100}, {160, 80});
    button.AddComponent<TouchButton>().buttonName = "Interact";
    Frames(1);
    // The middle of the button: 1000 + 160 / 2 across and 100 + 80 / 2 up.
    Script(R"([{"frame": 1, "tap": [1080, 140]}])");
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // Asked once a frame, to show that the button is down for one frame only and not for as
        // long as the touch lasts.
        seen.push_back(TouchInput::GetButtonDown("Interact"));
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false})) << "down in the frame after the UI heard the press";

    Script(R"([{"frame": 4, "key": "LeftAlt"}])");
    Frames(1);
    // No on-screen button has this name, so the answer comes from the input map.
    EXPECT_TRUE(TouchInput::GetButtonDown("Fire2"));
    EXPECT_FALSE(TouchInput::GetButtonDown("Jump"));

    // Asked twice to show that an unknown name warns only the first time. "Jump" is known and
    // merely not pressed, so it adds no warning.
    EXPECT_FALSE(TouchInput::GetButtonDown("Summon"));
    EXPECT_FALSE(TouchInput::GetButtonDown("Summon"));
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"[INPUT] Touch controls: no button is named \"Summon\""}));
}

}  // namespace
}  // namespace hb::test

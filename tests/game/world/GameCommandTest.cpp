/*
 * Checks how commands are delivered from a receiver to the handlers registered with it. Handlers
 * are added to one gate object and write their labels into a shared trace, so the order of the
 * calls can be compared as a list of strings. The tests cover order, double registration, changes
 * made in the middle of a delivery, removal and destruction. The last test runs the whole chain
 * instead: a rider enters a trigger, the trigger sends a command, and the receiver on the gate
 * makes a hinge swing.
 */
#include "game/world/GameCommandReceiver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereShape.h"
#include "game/world/GameCommandHandler.h"
#include "game/world/SendOnTriggerEnter.h"
#include "game/world/SwingOnCommand.h"
#include "tests/game/world/WorldFixture.h"

namespace hb::test {
namespace {

// Notes its label when it handles a command, then runs `also` (which may change the lists).
class NoteHandler : public GameCommandHandler {
public:
    std::vector<std::string>* trace = nullptr;
    std::string label;
    std::function<void()> also;
    void PerformInteraction() override {
        trace->push_back(label);
        if (also) also();
    }
};

class GameCommandTest : public WorldFixture {
protected:
    GameCommandTest() : gate(Create("Gate")) { receiver = &gate.AddComponent<GameCommandReceiver>(); }
    // Made the way content makes it: fields in place before the handler is created.
    NoteHandler& Handler(const std::string& label, GameCommandType type = GameCommandType::Open) {
        // With the gate switched off, the new handler is not brought to life until
        // SetActive(true). By then its type is set, so it registers for the type asked for and not
        // for a default.
        gate.SetActive(false);
        auto& h = gate.AddComponent<NoteHandler>();
        h.trace = &trace;
        h.label = label;
        h.interactionType = type;
        gate.SetActive(true);
        return h;
    }

    SceneObject& gate;
    GameCommandReceiver* receiver = nullptr;
    std::vector<std::string> trace;
};

TEST_F(GameCommandTest, HandlersRegisterWhenMadeAndRunInOrderForTheirTypeOnly) {
    NoteHandler& first = Handler("first");
    Handler("second");
    Handler("closer", GameCommandType::Close);
    // The repeat goes to the end of the list and is not merged with the first entry, hence first,
    // second, first.
    receiver->Register(GameCommandType::Open, first);  // twice: called twice
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "first"}));
    trace.clear();
    receiver->Receive(GameCommandType::Spawn);  // nobody registered
    EXPECT_TRUE(trace.empty());
}

TEST_F(GameCommandTest, ChangesDuringADeliveryWaitForTheNextOne) {
    NoteHandler& first = Handler("first");
    NoteHandler& second = Handler("second");
    NoteHandler* late = nullptr;
    // All of this runs while the command is still being handed out. The second handler is already
    // off the list but still gets this delivery, and the late one has to wait.
    first.also = [&] {
        receiver->Remove(GameCommandType::Open, second);
        receiver->Remove(GameCommandType::Open, first);
        if (!late) late = &Handler("late");
    };
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    trace.clear();
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(trace, (std::vector<std::string>{"late"}));
}

TEST_F(GameCommandTest, RemovingFromATypeNobodyRegisteredDoesNothing) {
    NoteHandler& h = Handler("h");
    receiver->Remove(GameCommandType::Destroy, h);
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::Destroy), 0);
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::Open), 1);
}

TEST_F(GameCommandTest, ADestroyedHandlerIsTakenOffItsList) {
    NoteHandler& h = Handler("h");
    // Destruction takes effect in the following Step, so the command is sent after it.
    engine.Destroy(&h);
    Step();
    receiver->Receive(GameCommandType::Open);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::Open), 0);
}

TEST_F(GameCommandTest, TheGateOpensOnTheLeversCommand) {
    SceneObject& leaf = Create("Leaf", &gate);
    gate.SetActive(false);
    auto& swing = gate.AddComponent<SwingOnCommand>();
    swing.interactionType = GameCommandType::Open;
    swing.hinge = &leaf.GetTransform();
    swing.angle = 90;
    swing.duration = 1;
    gate.SetActive(true);

    SceneObject& lever = Create("Lever");
    // The rider starts five units away, outside the trigger, so the first steps can show that
    // nothing is sent without an entry.
    lever.GetTransform().SetPosition({5, 0, 0});
    lever.AddComponent<BoxShape>().isTrigger = true;
    auto& sender = lever.AddComponent<SendOnTriggerEnter>();
    sender.interactiveObject = receiver;
    sender.interactionType = GameCommandType::Open;

    PlayerCharacter& rider = Player({0, 0, 0});
    rider.Owner().AddComponent<SphereShape>().SetRadius(0.5f);
    // Kinematic, so the simulation does not push or drop the rider and the test alone decides
    // where it stands.
    rider.Owner().AddComponent<PhysicsBody>().isKinematic = true;
    Step(5);
    EXPECT_EQ(sender.SentCount(), 0);
    rider.GetTransform().SetPosition({5, 0, 0});
    Step(5);
    EXPECT_EQ(sender.SentCount(), 1);
    EXPECT_TRUE(swing.IsSwinging());
    Step(60);
    EXPECT_FALSE(swing.IsSwinging());
    // The leaf's forward starts as (0, 0, 1); turned 90 degrees about up it becomes (1, 0, 0), so
    // x ends near 1.
    EXPECT_NEAR(leaf.GetTransform().Forward().x, 1.0f, 1e-4f);  // a quarter turn about up
}

}  // namespace
}  // namespace hb::test

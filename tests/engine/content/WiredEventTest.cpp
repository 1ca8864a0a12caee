/*
 * Invokes the event wired to a button in the "Wired" scene and reads what happened from the log
 * that the test components write. Authored calls come from the scene, runtime actions are added by
 * the tests and run after them. Because the log is shared, a test clears it between invocations
 * whose entries it wants to tell apart.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/content/Copy.h"
#include "engine/content/WiredEvent.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace hb::test {
namespace {

class WiredEventTest : public ContentFixture {
protected:
    void SetUp() override {
        // The log belongs to the type rather than to one object, so entries from an earlier test
        // could otherwise still be in it.
        TestLinker::CallLog().clear();
        // A fatal failure in SetUp skips the test body, which would otherwise look up objects in a
        // scene that did not load.
        ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Wired"));
    }
    WiredEvent& Clicked() { return ActiveScene().Find("Button")->GetComponent<TestLinker>()->clicked; }
    std::vector<std::string>& Calls() { return TestLinker::CallLog(); }
};

TEST_F(WiredEventTest, InvokesAuthoredCallsInOrderWithTheirArguments) {
    SceneObject& panel = *ActiveScene().Find("Panel");
    Clicked().Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"receiver.Hit", "receiver.Add 5", "button.Say hi"}));
    // Hiding the panel leaves no entry in the log, so it is checked on the object itself.
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(WiredEventTest, RuntimeActionsRunAfterAuthoredCallsAndCanAllBeRemoved) {
    EventToken first = Clicked().AddAction([this] { Calls().push_back("runtime 1"); });
    Clicked().AddAction([this] { Calls().push_back("runtime 2"); });
    Clicked().Invoke();
    // Three authored calls plus two runtime actions make 5, which puts the runtime entries at
    // indices 3 and 4.
    EXPECT_EQ(Calls().size(), 5u);
    EXPECT_EQ(Calls()[3], "runtime 1");
    EXPECT_EQ(Calls()[4], "runtime 2");

    Calls().clear();
    Clicked().RemoveAction(first);
    Clicked().Invoke();
    EXPECT_EQ(Calls().back(), "runtime 2");

    Calls().clear();
    Clicked().RemoveAllActions();
    Clicked().Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"receiver.Hit", "receiver.Add 5", "button.Say hi"}));
}

TEST_F(WiredEventTest, DestroyedTargetIsSkippedAndAFailingCallDoesNotStopTheRest) {
    // The receiver is the target of both Hit and Add, so two of the three logged calls drop out
    // and only the button's own remains.
    engine.DestroyImmediately(ActiveScene().Find("Button/Receiver"));
    Clicked().AddAction([] { throw std::runtime_error("boom"); });
    Clicked().AddAction([this] { Calls().push_back("after"); });
    Clicked().Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"button.Say hi", "after"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CONTENT] A runtime action of a wired event failed: boom"));
}

TEST_F(WiredEventTest, CopyRewiresCallsIntoTheCopyAndLeavesRuntimeActionsBehind) {
    Clicked().AddAction([this] { Calls().push_back("runtime"); });
    SceneObject& copy = CopyOf(*ActiveScene().Find("Button"));
    TestLinker& copiedReceiver = *copy.Find("Receiver")->GetComponent<TestLinker>();
    // Log entries start with the label of the component that was called. A call still wired to the
    // original would show up as "receiver.Hit" instead of "copied receiver.Hit".
    copiedReceiver.label = "copied receiver";
    copy.GetComponent<TestLinker>()->label = "copied button";
    copy.GetComponent<TestLinker>()->clicked.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"copied receiver.Hit", "copied receiver.Add 5", "copied button.Say hi"}));
}

TEST_F(WiredEventTest, CallsAddedFromCodeAreCheckedAgainstTheTarget) {
    WiredEvent event;
    TestLinker& receiver = *ActiveScene().Find("Button/Receiver")->GetComponent<TestLinker>();
    event.AddCall(receiver, "Add", 2);
    EXPECT_THROW(event.AddCall(receiver, "Add"), ArgumentError);
    EXPECT_THROW(event.AddCall(receiver, "Fly"), ArgumentError);
    // The two rejected calls must have added nothing: one entry comes out, from the valid call.
    event.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"receiver.Add 2"}));
}

}  // namespace
}  // namespace hb::test

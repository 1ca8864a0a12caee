/*
 * Drives an Animator through a small controller written as JSON and checks which states it enters,
 * in which order its behaviours hear of it, and when triggers are used up. The fixture writes the
 * controller to a temporary content folder and loads it through the ContentLibrary; Character then
 * attaches it to an object with matching clips. Behaviours report into one shared list of lines,
 * so whole sequences are compared at once. A second fixture loads broken controllers and compares
 * the reported problem word for word.
 */
#include <ostream>
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/AnimationPlayer.h"
#include "engine/base/Transform.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/PolymorphicField.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// Behaviours are set up from content, so a test cannot hand them a list; they share this one
// instead. It outlives each test, and the fixture's constructor has to clear it.
std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes what it hears as "<label>:<notice>"; counts its own frames, so a shared copy
// between two animators would show in the count.
class TraceBehaviour : public StateBehaviour {
public:
    // Only the label is a registered field and comes from the JSON; frames and owner are filled
    // while running.
    std::string label;
    int frames = 0;
    Animator* owner = nullptr;

    void OnCreated(Animator& animator) override { owner = &animator; }
    void OnStateEntered(Animator&, const StateInfo& state) override { Trace().push_back(label + ":enter " + state.name); }
    // Counted rather than traced, so the expected sequences do not depend on how many frames a
    // test steps.
    void OnStateFrame(Animator&, const StateInfo&) override { ++frames; }
    void OnStateExited(Animator&, const StateInfo& state) override { Trace().push_back(label + ":exit " + state.name); }
};

// Asks for another state while it hears that its own was entered.
class BounceBehaviour : public StateBehaviour {
public:
    std::string to;
    // Calls back into the animator while its switch is still under way.
    void OnStateEntered(Animator& animator, const StateInfo&) override { animator.Play(to); }
};

}  // namespace
}  // namespace hb::test

namespace hb {
using test::TraceBehaviour;
using test::BounceBehaviour;
// Registered by its unqualified name, which is what the controller's JSON gives as "type"; the
// using lines above make that name visible here.
HB_REGISTER_KIND(StateBehaviour, TraceBehaviour) {
    type.Base<StateBehaviour>();
    type.Field("label", &test::TraceBehaviour::label);
}
HB_REGISTER_KIND(StateBehaviour, BounceBehaviour) {
    type.Base<StateBehaviour>();
    type.Field("to", &test::BounceBehaviour::to);
}
}  // namespace hb

namespace hb::test {
namespace {

// Idle (default) -> Attack on the trigger "Attack"; Attack -> Idle at its end; Run from any
// state while "Speed" > 0.5; Fall while the bool "Grounded" is false.
constexpr const char* kController = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Speed", "type": "Float"},
                 {"name": "Grounded", "type": "Bool", "defaultBool": true}, {"name": "Lives", "type": "Int", "defaultInt": 3}],
  "defaultState": "Idle",
  "anyStateTransitions": [{"to": "Fall", "conditions": [{"parameter": "Grounded", "mode": "False"}]}],
  "states": [
    {"name": "Walk", "length": 2},
    {"name": "Idle", "clip": "Breathe",
     "behaviours": [{"type": "TraceBehaviour", "fields": {"label": "idle"}}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]},
                     {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
                     {"to": "Dead", "conditions": [{"parameter": "Lives", "mode": "Equals", "threshold": 0}]}]},
    {"name": "Attack", "clip": "Swing",
     "behaviours": [{"type": "TraceBehaviour", "fields": {"label": "attack"}}],
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Fall", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Grounded", "mode": "True"}]}]},
    {"name": "Dead"},
    {"name": "Bounce", "behaviours": [{"type": "BounceBehaviour", "fields": {"to": "Attack"}}]}
  ]}})";

class AnimatorTest : public EngineFixture {
protected:
    // The files are written before InstallContent is given their folder. Loading the controller
    // itself waits until Character asks for it.
    AnimatorTest() {
        Trace().clear();
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("assets/Rider.json", kController);
        library = &InstallContent(engine, content.Dir());
    }

    // Builds the object inactive, so the player, its clips and the controller are all in place
    // when the animator becomes active. Tests with several characters pass different names to tell
    // them apart.
    Animator& Character(const std::string& characterName = "Rider") {
        auto& object = Create(characterName);
        object.SetActive(false);
        auto& player = object.AddComponent<AnimationPlayer>();
        // The clip names match those the Idle and Attack states ask for. At the default 0.02 s a
        // frame, Breathe lasts 50 frames and Swing 25.
        LegacyClip breathe{"Breathe", 1, WrapMode::Loop, {}, {}};
        LegacyClip swing{"Swing", 0.5f, WrapMode::Once, {}, {}};
        swing.channels = {{"", ClipProperty::PositionY, Curve::Linear({{0, 0}, {0.5f, 1}})}};
        player.clips = {breathe, swing};
        auto& animator = object.AddComponent<Animator>();
        animator.controller = &library->LoadAsset<AnimatorController>("assets/Rider.json");
        object.SetActive(true);
        return animator;
    }

    TempContent content;
    ContentLibrary* library = nullptr;
};

TEST_F(AnimatorTest, FirstFrameEntersTheDefaultStateAndPlaysItsClip) {
    auto& animator = Character();
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    // The default state can already be read, but its behaviours hear of the entry only on the
    // first frame.
    EXPECT_TRUE(Trace().empty());
    Step();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"idle:enter Idle"}));
    EXPECT_TRUE(animator.GetComponent<AnimationPlayer>()->IsPlaying("Breathe"));
    // Reaching exactly 0.5 after these frames shows that the frame which entered Idle added no
    // time of its own.
    Step(25);  // 0.5 s
    EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator.CurrentState().length, 1);
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndExitTimeBringsItBack) {
    auto& animator = Character();
    Step();
    animator.SetTrigger("Attack");
    Step();
    EXPECT_TRUE(animator.IsInState("Attack"));
    // Taking the transition uses the trigger up; left set, it would send the character straight
    // back into Attack after Idle.
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"idle:enter Idle", "idle:exit Idle", "attack:enter Attack"}));
    EXPECT_TRUE(animator.GetComponent<AnimationPlayer>()->IsPlaying("Swing"));
    // That is 0.96 of the clip, short of the exit time 1; the next frame reaches it.
    Step(24);  // 0.48 s of the 0.5 s swing
    EXPECT_TRUE(animator.IsInState("Attack"));
    Step();
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(Trace().back(), "idle:enter Idle");
}

TEST_F(AnimatorTest, ResetTriggerForgetsAnUnusedTrigger) {
    auto& animator = Character();
    animator.SetTrigger("Attack");
    // Both calls come before the first frame, so the steps that follow cover entering Idle and
    // then testing its transitions with the trigger gone.
    animator.ResetTrigger("Attack");
    Step(3);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, ConditionsOfEachParameterType) {
    struct Case {
        const char* label;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // Speed starts at 0, Lives at 3 and Grounded at true, so none of the moves to another state
    // could come from the defaults. The two cases that expect Idle set a value that just fails its
    // condition.
    const Case cases[] = {
        {"FloatAboveThreshold", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Walk"},
        {"FloatAtThresholdIsNotGreater", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
        {"IntEqualToThreshold", [](Animator& a) { a.SetInteger("Lives", 0); }, "Dead"},
        {"IntNotEqual", [](Animator& a) { a.SetInteger("Lives", 1); }, "Idle"},
        {"BoolFalseFromAnyState", [](Animator& a) { a.SetBool("Grounded", false); }, "Fall"},
        {"ByHash", [](Animator& a) { a.SetBool(Animator::StringToHash("Grounded"), false); }, "Fall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Characters of earlier cases stay in the scene and keep stepping; each case reads only
        // its own animator.
        auto& animator = Character(c.label);
        // The first frame enters Idle, so the value is set on a running state and the second frame
        // tests it.
        Step();
        c.set(animator);
        Step();
        EXPECT_EQ(animator.CurrentState().name, c.expected);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionComesFirstAndDoesNotReenterItsOwnTarget) {
    auto& animator = Character();
    Step();
    animator.SetBool("Grounded", false);
    // Now both the any-state transition to Fall and Idle's own transition to Attack could be taken
    // on the next frame.
    animator.SetTrigger("Attack");
    Step();
    EXPECT_TRUE(animator.IsInState("Fall"));
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));  // not used by the transition taken
    Trace().clear();
    Step(5);
    EXPECT_TRUE(animator.IsInState("Fall"));
    EXPECT_TRUE(Trace().empty());
    animator.SetBool("Grounded", true);
    // Grounded being true leads from Fall to Idle, and the trigger set long before then leads on
    // to Attack.
    Step(2);  // back to Idle, where the kept trigger fires at once
    EXPECT_TRUE(animator.IsInState("Attack"));
}

TEST_F(AnimatorTest, PlayLeavesTheOldStateBeforeEnteringTheNewOne) {
    auto& animator = Character();
    Step();
    // The second argument is a normalised start time. Half of Swing is 0.25 s, where its height
    // curve reads 0.5; no frame is stepped, so the trace and the pose both come from this call.
    animator.Play("Attack", 0.5f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"idle:enter Idle", "idle:exit Idle", "attack:enter Attack"}));
    EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.5f, 1e-6f);
    EXPECT_NEAR(animator.GetTransform().LocalPosition().y, 0.5f, 1e-4f);
    // Playing the current state restarts it with a full exit and entry: three lines plus two make
    // five, and the exit is the fourth.
    animator.Play("Attack");
    EXPECT_EQ(Trace().size(), 5u);
    EXPECT_EQ(Trace()[3], "attack:exit Attack");
}

TEST_F(AnimatorTest, PlayBeforeTheFirstFrameReplacesTheDefaultState) {
    auto& animator = Character();
    animator.Play("Walk");
    Step();
    EXPECT_TRUE(animator.IsInState("Walk"));
    // Walk has no behaviours, so a line here could only mean that Idle had been entered or left on
    // the way.
    EXPECT_TRUE(Trace().empty());
}

TEST_F(AnimatorTest, StateAskedForDuringASwitchIsServedAfterIt) {
    auto& animator = Character();
    Step();
    // Entering Bounce asks for Attack. The request is served before this call returns, as no frame
    // follows, and Attack is entered just once.
    animator.Play("Bounce");
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"idle:enter Idle", "idle:exit Idle", "attack:enter Attack"}));
}

TEST_F(AnimatorTest, EveryAnimatorHasItsOwnBehaviours) {
    auto& first = Character("First");
    auto& second = Character("Second");
    Step(11);  // entered on the first frame, then ten frames in Idle
    second.SetTrigger("Attack");
    Step(5);
    // GetBehaviour yields the one on Idle here, as the frame counts below show.
    auto* mine = first.GetBehaviour<TraceBehaviour>();
    auto* theirs = second.GetBehaviour<TraceBehaviour>();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->owner, &first);
    EXPECT_EQ(theirs->owner, &second);
    // Ten frames before the trigger and five after it, all in Idle.
    EXPECT_EQ(mine->frames, 15);
    // The frame that takes the trigger no longer counts for Idle, so the ten from before stand.
    EXPECT_EQ(theirs->frames, 10);
    // One on Idle and one on Attack; the behaviour on Bounce is of another class.
    EXPECT_EQ(first.GetBehaviours<TraceBehaviour>().size(), 2u);
}

TEST_F(AnimatorTest, UnknownNamesAreWarnedAboutOncePerAnimator) {
    auto& animator = Character();
    animator.SetFloat("Sped", 1);
    // The same wrong name again adds no second line to the list below.
    animator.SetFloat("Sped", 2);
    // A parameter of the wrong type is reported just like a missing one.
    animator.SetTrigger("Speed");  // a Float, not a Trigger
    animator.Play("Gallop");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[ANIM] 'Rider' has no Float parameter 'Sped'",
                                        "[ANIM] 'Rider' has no Trigger parameter 'Speed'",
                                        "[ANIM] 'Rider' has no animator state 'Gallop'"}));
    Step();
    // The refused Play left no request behind, so the first frame still enters the default state.
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, ValuesSetBeforeTheObjectIsActiveAreKept) {
    auto& object = Create("Sleeper");
    object.SetActive(false);
    auto& animator = object.AddComponent<Animator>();
    animator.controller = &library->LoadAsset<AnimatorController>("assets/Rider.json");
    // Set while inactive, this has to survive activation and win over the parameter's default of
    // true. Two frames then suffice: one to enter Idle, one to take the any-state transition.
    animator.SetBool("Grounded", false);
    object.SetActive(true);
    Step(2);
    EXPECT_TRUE(animator.IsInState("Fall"));
}

TEST_F(AnimatorTest, AnotherControllerIsTakenUpFromItsDefaultState) {
    auto& animator = Character();
    Step();
    // Leaves the old controller in a state other than its default, so the swap is seen to start
    // afresh.
    animator.Play("Attack");
    content.Write("assets/Plain.json", R"({"type": "AnimatorController", "fields": {"states": [{"name": "Stand"}]}})");
    animator.controller = &library->LoadAsset<AnimatorController>("assets/Plain.json");
    // The controller is swapped by plain assignment, so the animator picks it up on its next
    // frame.
    Step();
    EXPECT_TRUE(animator.IsInState("Stand"));
    // Stand has no behaviours, and those made for the former controller are gone with it.
    EXPECT_EQ(animator.GetBehaviour<TraceBehaviour>(), nullptr);
}

TEST_F(AnimatorTest, StateWhoseClipThePlayerLacksIsWarnedAboutAndRunsOnItsLength) {
    auto& object = Create("Mute");
    object.SetActive(false);
    // A player without clips, unlike an object without a player, is what brings on the warning.
    object.AddComponent<AnimationPlayer>();
    auto& animator = object.AddComponent<Animator>();
    animator.controller = &library->LoadAsset<AnimatorController>("assets/Rider.json");
    object.SetActive(true);
    // The warning is already there once the object becomes active, before any frame.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ANIM] 'Mute': the state 'Idle' names the clip 'Breathe', which its AnimationPlayer does not have"));
    // Idle gives no length in the JSON and there is no clip to take one from, so this is the
    // state's default.
    EXPECT_FLOAT_EQ(animator.CurrentState().length, 1);
}

// The label names the test, fields is the JSON put inside the controller, and expected is the
// whole message.
struct RefusalCase {
    const char* label;
    const char* fields;
    const char* expected;
};
// GoogleTest prints a parameter through this operator; otherwise it would dump the struct's bytes.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.label; }

class AnimatorControllerRefusalTest : public EngineFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AnimatorControllerRefusalTest, NamesTheProblem) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": []})");
    // Closes the object opened in the prefix, so each case supplies only the value of "fields".
    content.Write("assets/C.json", std::string(R"({"type": "AnimatorController", "fields": )") + GetParam().fields + "}");
    ContentLibrary& library = InstallContent(engine, content.Dir());
    try {
        library.LoadAsset<AnimatorController>("assets/C.json");
        // Reached only if loading did not throw; it records the failure and returns from the test.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // Must come before the indexing below, which needs an entry to read. It also means each
        // faulty controller has to bring up one problem and no more.
        ASSERT_EQ(e.Problems().size(), 1u);
        EXPECT_EQ(e.Problems()[0].ToString(), GetParam().expected);
    }
}

// The first five are well-formed JSON refused by the controller's own rules; the last two fail
// while behaviour fields are read, so their messages carry the path to the field. Parameter 'S'
// gives no type and counts as a Float. A new case should break a single rule, since the test
// accepts one problem.
const RefusalCase kRefusals[] = {
    {"NoStates", R"({"states": []})", "assets/C.json: the asset refused its values: a controller needs at least one state"},
    {"UnknownTarget", R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
     "assets/C.json: the asset refused its values: transition 0 of 'A' goes to 'B', which is not a state"},
    {"TransitionThatWouldAlwaysFire", R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
     "assets/C.json: the asset refused its values: transition 0 of 'A' needs a condition or an exit time"},
    {"FloatTestedForEquality",
     R"({"parameters": [{"name": "S"}], "states": [{"name": "A"}], "anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "S", "mode": "Equals"}]}]})",
     "assets/C.json: the asset refused its values: transition 0 from any state tests the Float 'S' in a way it cannot be "
     "tested"},
    {"RepeatedState", R"({"states": [{"name": "A"}, {"name": "A"}]})",
     "assets/C.json: the asset refused its values: the state name 'A' is empty or repeated"},
    {"BehaviourOfAnotherFamily", R"({"states": [{"name": "A", "behaviours": [{"type": "ControllerState"}]}]})",
     "assets/C.json: field 'states[0].behaviours[0]': 'ControllerState' is not a kind of StateBehaviour"},
    {"UnknownBehaviourField",
     R"({"states": [{"name": "A", "behaviours": [{"type": "TraceBehaviour", "fields": {"colour": 1}}]}]})",
     "assets/C.json: field 'states[0].behaviours[0].fields.colour': unknown field of TraceBehaviour"},
};

// Labels become part of the test names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Controllers, AnimatorControllerRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace hb::test

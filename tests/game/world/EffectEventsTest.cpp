/*
 * Drives named effects on a horse through a small animator controller and checks which scene
 * objects go on or off. A state's behaviour names an event when the state is entered or left,
 * EffectEvents looks it up by that name, and each target is switched to its own flag, reversed
 * when the play is inverted. Most tests call PlayEvent directly, and one goes the whole way
 * through the animator. The horse must be complete before it is activated, and a step has to run
 * before events are played.
 */
#include "game/world/EffectEvents.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ContentLibrary.h"
#include "game/world/EffectStateMachineBehavior.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// Idle -> Gallop on "Go"; Gallop switches the dust on when entered and off (inverted)
// when left.
constexpr const char* kController = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Go", "type": "Bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "transitions": [{"to": "Gallop", "conditions": [{"parameter": "Go", "mode": "True"}]}]},
    {"name": "Gallop",
     "behaviours": [{"type": "EffectStateMachineBehavior", "fields": {"events": [
        {"eventName": "Dust", "eventType": "ENTER"},
        {"eventName": "Dust", "invert": true, "eventType": "EXIT"}]}}],
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Go", "mode": "False"}]}]}
  ]}})";

class EffectEventsTest : public EngineFixture {
protected:
    EffectEventsTest() {
        // The scene list and the controller are written before InstallContent is pointed at the
        // directory; Horse then loads the controller from there.
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("assets/Horse.json", kController);
        library = &InstallContent(engine, content.Dir());
        dust = &Create("Dust");
        // The dust starts switched off, so finding it on later is the work of an event.
        dust->SetActive(false);
        particles = &Create("Puff", dust).AddComponent<ParticleSystem>();
        // The particle system sits on a child of the target. With playing on enable turned off,
        // switching its parent on does not start it, so IsPlaying shows that the event did.
        particles->playOnEnable = false;
    }
    EffectEvents& Horse(bool withAnimator = true) {
        return Horse({EventData{"Dust", {EventTarget{dust, true, {}}, EventTarget{nullptr, true, {}}}}}, withAnimator);
    }
    // The second target of the default event has no object: it is skipped.
    EffectEvents& Horse(std::vector<EventData> events, bool withAnimator = true) {
        SceneObject& horse = Create("Horse");
        // Held inactive while it is put together, so EffectEvents already has its event list and
        // any animator beside it when it wakes.
        horse.SetActive(false);
        if (withAnimator) {
            horse.AddComponent<AnimationPlayer>();
            horse.AddComponent<Animator>().controller = &library->LoadAsset<AnimatorController>("assets/Horse.json");
        }
        auto& effects = horse.AddComponent<EffectEvents>();
        effects.events = std::move(events);
        horse.SetActive(true);
        return effects;
    }

    TempContent content;
    ContentLibrary* library = nullptr;
    SceneObject* dust = nullptr;
    ParticleSystem* particles = nullptr;
};

TEST_F(EffectEventsTest, EnteringAndLeavingAStateSwitchesItsEffects) {
    EffectEvents& effects = Horse();
    Step();
    Animator* animator = effects.GetComponent<Animator>();
    // The step after each change lets the animator take the transition. Entering Gallop plays Dust
    // as it is, so the target's true switches it on; leaving plays it inverted, and true becomes
    // off.
    animator->SetBool("Go", true);
    Step();
    EXPECT_TRUE(dust->ActiveSelf());
    EXPECT_TRUE(particles->IsPlaying());
    animator->SetBool("Go", false);
    Step();
    EXPECT_FALSE(dust->ActiveSelf());
}

TEST_F(EffectEventsTest, InvertedPlayOfAnOnTargetSwitchesItOffAndLeavesItsParticles) {
    EffectEvents& effects = Horse();
    Step();
    // Switched on by hand first, so that going off is a visible change. The target's flag is true
    // and the play is inverted, which gives off, and the particles are not started on the way.
    dust->SetActive(true);
    effects.PlayEvent("Dust", true);
    EXPECT_FALSE(dust->ActiveSelf());
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(EffectEventsTest, TheLaterOfTwoEventsWithOneNameIsPlayed) {
    SceneObject& sparks = Create("Sparks");
    // Both events are called Dust. The later one switches the sparks off; had the earlier one been
    // played, the dust would be on.
    EffectEvents& effects = Horse({EventData{"Dust", {EventTarget{dust, true, {}}}},
                                   EventData{"Dust", {EventTarget{&sparks, false, {}}}}});
    Step();
    effects.PlayEvent("Dust", false);
    EXPECT_FALSE(sparks.ActiveSelf());
    EXPECT_FALSE(dust->ActiveSelf());  // the earlier event is not played at all
}

TEST_F(EffectEventsTest, AnUnknownEventIsAnErrorAndChangesNothing) {
    EffectEvents& effects = Horse();
    Step();
    effects.PlayEvent("Sparkle", false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find event Sparkle in this EffectEvents"));
    EXPECT_FALSE(dust->ActiveSelf());
}

TEST_F(EffectEventsTest, WithoutAnAnimatorItSaysSoAndStaysInert) {
    EffectEvents& effects = Horse(false);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EffectEvents requires an animator!"));
    // The event exists in the list, so it is the lack of an animator and not an unknown name that
    // keeps the dust off.
    effects.PlayEvent("Dust", false);
    EXPECT_FALSE(dust->ActiveSelf());
}

}  // namespace
}  // namespace hb::test

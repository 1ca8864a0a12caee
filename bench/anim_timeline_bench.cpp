// The animator and the timeline player over one engine frame.
//   Anim/AnimatorsFrame/N     N characters, each with an animator on a three-state controller
//                             whose walk state flips on a float every frame, and a player of
//                             two looping clips (no target; 30 is the open world's crowd)
//   Timeline/DirectorFrame/N  one director of N tracks with 4 easing clips each blended onto
//                             lights (no target; a cutscene has about 12 tracks)
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/content/PolymorphicField.h"
#include "engine/graphics/Light.h"
#include "engine/scene/Engine.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb::bench {

// Measures whole engine steps with many animators or with one timeline director of many tracks.
// The glow types form a small timeline track: clips carry an intensity, and the mixer blends the
// active ones onto a light. They are registered by name for the engine's type system before the
// benchmarks build them directly in code. Both benchmarks open an empty scene, set their objects
// up while switched off, and step once before timing starts.
class BenchGlowBehaviour : public ClipBehaviour {
public:
    float intensity = 1;
};
class BenchGlowClip : public TrackClipOf<BenchGlowBehaviour> {};
class BenchGlowMixer : public TrackMixerOf<Light, BenchGlowBehaviour> {
protected:
    void Mix(Light& light) override {
        float blended = 0;
        for (int i = 0; i < InputCount(); ++i) blended += Input(i).weight * BehaviourAt(i).intensity;
        // The weight that the clips leave free goes to a base intensity of 1. A single clip of
        // intensity 4 at weight 0.25 gives 1 + 0.75 = 1.75.
        light.intensity = blended + (1 - TotalWeight()) * 1.0f;
    }
};
class BenchGlowTrack : public TimelineTrackOf<BenchGlowClip, BenchGlowMixer> {};

}  // namespace hb::bench

namespace hb {
using bench::BenchGlowBehaviour;
using bench::BenchGlowClip;
using bench::BenchGlowTrack;
// The using declarations above let the registrations name these types without their namespace.
HB_REGISTER(BenchGlowBehaviour) { type.Field("intensity", &BenchGlowBehaviour::intensity); }
HB_REGISTER(BenchGlowClip) {
    type.Base<TrackClip>();
    BenchGlowClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, BenchGlowTrack) {
    type.Base<TimelineTrack>();
    BenchGlowTrack::RegisterClips(type);
}
}  // namespace hb

namespace hb::bench {
namespace {

void OpenEmptyScene(Engine& engine) {
    Log::SetConsoleEnabled(false);
    engine.Scenes().RegisterScene("Bench", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Bench");
}

// Idle and Walk swap as Speed crosses 0.5. The benchmark does not set the Attack trigger, so that
// state only adds a transition to be checked from Idle.
void FillController(AnimatorController& c) {
    c.parameters = {{"Speed", AnimatorParameterType::Float, 0, 0, false},
                    {"Attack", AnimatorParameterType::Trigger, 0, 0, false}};
    ControllerState idle{"Idle", "Idle", 1, 1, {}, {}};
    idle.transitions = {{"Walk", {{"Speed", ConditionMode::Greater, 0.5f}}, false, 1, false},
                        {"Attack", {{"Attack", ConditionMode::True, 0}}, false, 1, false}};
    ControllerState walk{"Walk", "Walk", 1, 1, {}, {}};
    walk.transitions = {{"Idle", {{"Speed", ConditionMode::Less, 0.5f}}, false, 1, false}};
    ControllerState attack{"Attack", "", 1, 0.5f, {}, {}};
    attack.transitions = {{"Idle", {}, true, 1, false}};
    c.states = {idle, walk, attack};
    c.OnAfterLoad();
}

void BM_AnimatorsFrame(benchmark::State& state) {
    Engine engine;
    OpenEmptyScene(engine);
    AnimatorController controller;
    FillController(controller);
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& object = engine.CreateObject("Villager");
        // Kept off until the clips and the controller are in place, so that the components do not
        // become active half configured.
        object.SetActive(false);
        auto& player = object.AddComponent<AnimationPlayer>();
        LegacyClip idle{"Idle", 1, WrapMode::Loop, {{"", ClipProperty::PositionY, Curve::Linear({{0, 0}, {1, 0.1f}})}}, {}};
        LegacyClip walk{"Walk", 0.8f, WrapMode::Loop, {{"", ClipProperty::RotationY, Curve::Linear({{0, 0}, {0.8f, 10}})}}, {}};
        player.clips = {idle, walk};
        auto& animator = object.AddComponent<Animator>();
        animator.controller = &controller;
        object.SetActive(true);
        animators.push_back(&animator);
    }
    // The first step after creation is left out of the timing, since it may include one-time
    // set-up.
    engine.Step(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Even frames set 0 and odd frames set 1, which lie on either side of the 0.5 threshold,
        // so the animators have a transition to take from frame to frame.
        const float speed = (frame++ & 1) ? 1.0f : 0.0f;
        for (Animator* a : animators) a->SetFloat("Speed", speed);
        engine.Step(1.0f / 60.0f);
    }
    // Counts animators rather than frames, so the rates for 30 and 300 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Name("Anim/AnimatorsFrame")->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DirectorFrame(benchmark::State& state) {
    Engine engine;
    OpenEmptyScene(engine);
    SceneObject& stage = engine.CreateObject("Stage");
    stage.SetActive(false);
    auto& director = stage.AddComponent<TimelineDirector>();
    director.wrapMode = TimelineWrap::Loop;
    for (int t = 0; t < state.range(0); ++t) {
        auto track = std::make_unique<BenchGlowTrack>();
        // A light of its own for the track, so that no two mixers write to the same one.
        track->binding = &engine.CreateObject("Lamp").AddComponent<Light>();
        for (int c = 0; c < 4; ++c) {
            BenchGlowClip clip;
            // Clips start 2 s apart and last 3 s, so neighbours overlap for 1 s, the same length
            // as their easing. They cover 0 to 3, 2 to 5, 4 to 7 and 6 to 9 s, which makes the
            // mixer blend two clips during the overlaps.
            clip.start = c * 2.0;
            clip.duration = 3;
            clip.easeIn = 1;
            clip.easeOut = 1;
            clip.templateBehaviour.intensity = static_cast<float>(c + 1);
            track->clips.push_back(clip);
        }
        director.tracks.emplace_back(std::move(track));
    }
    stage.SetActive(true);
    director.Play();
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DirectorFrame)->Name("Timeline/DirectorFrame")->Arg(12)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb::bench

// The ridden horse's sounds: hooves at each gait's footfall rhythm, chosen by the ground,
// a jump and a landing, and breath while winded.
#include "game/riding/HoofBeats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundListener.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Content.h"
#include "engine/physics/MeshShape.h"
#include "engine/scene/Time.h"
#include "game/world/GroundMap.h"
#include "tests/engine/riding/RidingFixture.h"
#include "tests/support/MixedOutput.h"

namespace hb::test {
namespace {

class HoofBeatsTest : public RidingFixture {
protected:
    HoofBeatsTest() {
        Log::SetLevel(LogLevel::Debug);
        InstallAudio(engine, nullptr);
        library = &InstallContent(engine, HB_SOURCE_DIR "/content");
    }
    ~HoofBeatsTest() override { Log::SetLevel(LogLevel::Info); }

    SimpleFXSynth* Sound(const std::string& name) {
        return library->LoadTemplate("templates/sounds/" + name + ".json").GetComponent<SimpleFXSynth>();
    }
    // A ridden horse with legs to animate and its sounds from the game's templates.
    HoofBeats& MakeHoofedHorse() {
        HorseRider& horse = MakeHorse();
        SceneObject& o = horse.Owner();
        o.SetActive(false);
        SceneObject& model = Create("Model", &o);
        animator = &model.AddComponent<HorseGaitAnimator>();
        animator->frontLeft = &model.CreateChild("FrontLeft").GetTransform();
        animator->frontRight = &model.CreateChild("FrontRight").GetTransform();
        animator->hindLeft = &model.CreateChild("HindLeft").GetTransform();
        animator->hindRight = &model.CreateChild("HindRight").GetTransform();
        source = &o.AddComponent<AudioSource>();
        auto& hooves = o.AddComponent<HoofBeats>();
        hooves.grass = Sound("HoofGrass");
        hooves.dust = Sound("HoofDust");
        hooves.wood = Sound("HoofWood");
        hooves.stone = Sound("HoofStone");
        hooves.jump = Sound("HorseJump");
        hooves.land = Sound("HorseLand");
        hooves.breath = Sound("HorseBreath");
        o.SetActive(true);
        rider = &horse;
        return hooves;
    }
    int Heard(const std::string& part) {
        int n = 0;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Debug && line.text.rfind("[HOOVES] ", 0) == 0 && line.text.find(part) != std::string::npos)
                ++n;
        return n;
    }
    // Footfalls heard per stride over `seconds` at the gait now ridden.
    float BeatsPerStride(float seconds) {
        log.Clear();
        float strides = 0, last = animator->Phase();
        mostOneShots = 0;
        for (int i = 0; i < static_cast<int>(seconds / kDelta); ++i) {
            Step();
            mostOneShots = std::max(mostOneShots, source->ActiveOneShots());
            strides += std::fmod(animator->Phase() - last + 1.0f, 1.0f);
            last = animator->Phase();
        }
        return static_cast<float>(Heard(" on ")) / strides;
    }

    ContentLibrary* library = nullptr;
    HorseGaitAnimator* animator = nullptr;
    AudioSource* source = nullptr;
    HorseRider* rider = nullptr;
    int mostOneShots = 0;
};

TEST_F(HoofBeatsTest, EachGaitIsHeardAtItsFootfallRhythm) {
    MakeHoofedHorse();
    Seconds(1);
    EXPECT_EQ(Heard(" on "), 0) << "a standing horse makes no hoofbeats";
    struct Case {
        const char* gait;
        Gait expected;
        Vector2 stick;
        float beats;  // footfalls a stride: the walk's four, the trot's diagonal pairs, the gallop's four
    };
    const Case cases[] = {{"Walk", Gait::Walk, {0, 0.25f}, 4}, {"Trot", Gait::Trot, {0, 0.6f}, 2},
                          {"Gallop", Gait::Gallop, {0, 1}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gait);
        RiderInput::SetTouchMove(c.stick);
        Seconds(3);
        ASSERT_EQ(rider->CurrentGait(), c.expected);
        EXPECT_NEAR(BeatsPerStride(3), c.beats, 0.35f);
        EXPECT_GT(Heard(std::string(c.gait) + " on grass"), 0);
        EXPECT_GT(mostOneShots, 0) << "the hooves sound on the horse's own source";
    }
}

TEST_F(HoofBeatsTest, EachPaceSetsItsFeetDownInItsOrderAndRhythm) {
    MakeHoofedHorse();
    rider->autoRun = true;  // runs at the speed set, whatever the stick says
    // Legs: 0 FL, 1 FR, 2 HL, 3 HR. A beat is the feet landing together and the share of a
    // stride since the beat before it.
    struct Beat {
        std::set<int> legs;
        float after;
    };
    struct Case {
        float speed;
        const char* pace;
        std::vector<Beat> stride;
        float seconds;  // long enough for two strides after the first beat heard
    };
    const Case cases[] = {
        {2.5f, "Walk", {{{3}, 0.25f}, {{0}, 0.25f}, {{2}, 0.25f}, {{1}, 0.25f}}, 6},
        {5.5f, "Trot", {{{0, 3}, 0.5f}, {{1, 2}, 0.5f}}, 3},
        // Three beats, one hind, the diagonal pair, the leading fore, and a pause as long
        // as two beats.
        {9.0f, "Canter", {{{2}, 0.5f}, {{0, 3}, 0.25f}, {{1}, 0.25f}}, 3},
        {11.0f, "Gallop", {{{3}, 0.43f}, {{2}, 0.12f}, {{1}, 0.35f}, {{0}, 0.10f}}, 3},
    };
    std::vector<std::pair<int64_t, int>> falls;  // frame, leg
    const EventToken token = animator->footDown.Subscribe([&](int leg) { falls.emplace_back(Time::FrameCount(), leg); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pace);
        rider->autoRunSpeed = c.speed;
        Seconds(2);
        falls.clear();
        log.Clear();
        Seconds(c.seconds);
        EXPECT_GT(Heard(std::string(c.pace) + " on grass"), 0);
        std::vector<std::pair<int64_t, std::set<int>>> beats;
        for (const auto& [frame, leg] : falls) {
            if (beats.empty() || beats.back().first != frame) beats.push_back({frame, {}});
            beats.back().second.insert(leg);
        }
        // From the first beat that opens a stride, two strides in a row.
        const size_t n = c.stride.size();
        size_t from = 0;
        while (from < beats.size() && beats[from].second != c.stride[0].legs) ++from;
        ASSERT_GE(beats.size(), from + 2 * n + 1) << "too few footfalls";
        const auto period = static_cast<float>(beats[from + n].first - beats[from].first);
        for (size_t k = 1; k <= 2 * n; ++k) {
            const Beat& expected = c.stride[k % n];
            EXPECT_EQ(beats[from + k].second, expected.legs) << "beat " << k;
            const auto gap = static_cast<float>(beats[from + k].first - beats[from + k - 1].first);
            // A frame either way: footfalls are told in the frame they fall in.
            EXPECT_NEAR(gap / period, expected.after, 1.5f / period + 0.01f) << "beat " << k;
        }
    }
    animator->footDown.Unsubscribe(token);
}

// Each hoof is heard from its own leg: from behind the horse (where the follow camera
// hears it), the left feet a little more in the left ear, the right feet in the right.
TEST_F(HoofBeatsTest, EachHoofIsHeardFromItsOwnSideOfTheHorse) {
    auto* horseSource = library->LoadTemplate("templates/riding/Bramble.json").GetComponent<AudioSource>();
    ASSERT_NE(horseSource, nullptr);
    EXPECT_GT(horseSource->spatial, 0.0f) << "the horses' own source is placed";
    MakeHoofedHorse();
    source->spatial = horseSource->spatial;
    source->nearDistance = horseSource->nearDistance;
    source->farDistance = horseSource->farDistance;
    const float side[] = {-0.3f, 0.3f, -0.3f, 0.3f};  // FL, FR, HL, HR
    for (int leg = 0; leg < 4; ++leg)
        animator->Leg(leg)->SetLocalPosition({side[leg], 0.9f, leg < 2 ? 0.8f : -0.8f});
    SceneObject& ear = Create("Ear", &rider->Owner());
    ear.GetTransform().SetLocalPosition({0, 1.5f, -6});
    ear.AddComponent<SoundListener>();
    RiderInput::SetTouchMove({0, 0.25f});  // a walk: one foot at a time
    Seconds(2);
    int heard[4] = {0, 0, 0, 0}, fromItsSide[4] = {0, 0, 0, 0};
    int fell = -1;
    const EventToken token = animator->footDown.Subscribe([&](int leg) { fell = leg; });
    for (int i = 0; i < 400; ++i) {
        fell = -1;
        Step();
        if (fell < 0) continue;
        const std::vector<float> out = MixedOutput(AudioSystem::Of(engine).Voices(), 2205);
        double left = 0, right = 0;
        for (size_t k = 0; k < out.size(); k += 2) {
            left += out[k] * out[k];
            right += out[k + 1] * out[k + 1];
        }
        ++heard[fell];
        fromItsSide[fell] += side[fell] < 0 ? left > right : right > left;
    }
    animator->footDown.Unsubscribe(token);
    for (int leg = 0; leg < 4; ++leg) {
        SCOPED_TRACE(leg);
        EXPECT_GT(heard[leg], 2);
        EXPECT_EQ(fromItsSide[leg], heard[leg]);
    }
}

TEST_F(HoofBeatsTest, TheGroundUnderTheHorseChoosesTheHoof) {
    MakeHoofedHorse();
    RiderInput::SetTouchMove({0, 0.6f});
    Seconds(2);
    auto& ground = engine.FindComponent<BoxShape>()->Owner();
    for (Ground kind : {Ground::Wood, Ground::Stone}) {
        SCOPED_TRACE(ToString(kind));
        auto& surface = ground.AddComponent<GroundSurface>();
        surface.ground = kind;
        log.Clear();
        Seconds(1);
        EXPECT_GT(Heard(std::string("Trot on ") + ToString(kind)), 0);
        EXPECT_EQ(Heard("on grass"), 0);
        Engine::Current().DestroyImmediately(&surface);
    }
}

TEST(GroundBelowTest, DustyVerticesAreDustASurfaceNamesItsOwnAndTheRestIsGrass) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.Scenes().RegisterScene("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Empty");
    InstallPhysics(engine);
    auto& mesh = engine.CreateObject("Floor").AddComponent<MeshShape>();
    const Color dust{0.8f, 0.7f, 0.5f, 0}, grass{0.4f, 0.7f, 0.3f, 1};
    mesh.SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}, {10, 0, 10}}, {0, 1, 2, 2, 1, 3}, {dust, dust, dust, grass});
    SceneObject& bridge = engine.CreateObject("Bridge");
    bridge.GetTransform().SetPosition({30, 0, 0});
    bridge.AddComponent<GroundSurface>().ground = Ground::Wood;
    auto& deck = engine.CreateObject("Deck", &bridge).AddComponent<BoxShape>();
    deck.size = {4, 0.2f, 4};
    engine.Step(0.02f);
    EXPECT_EQ(GroundBelow({-6, 1, -6}), Ground::Dust);
    EXPECT_EQ(GroundBelow({6, 1, 6}), Ground::Grass);
    EXPECT_EQ(GroundBelow({30, 1, 0}), Ground::Wood) << "the surface of the deck's parent";
    EXPECT_EQ(GroundBelow({90, 1, 0}), std::nullopt);
    engine.Scenes().UnloadAll();
    Log::SetConsoleEnabled(true);
}

// A floor that is one box under its painted strips: the strips are read in the floor's own
// space (its scale applies), square ended unless round, the last listed on top; the floor
// is grass between them.
TEST(GroundBelowTest, AFloorsMapNamesTheGroundOnItsStripsInTheFloorsOwnSpace) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.Scenes().RegisterScene("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Empty");
    InstallPhysics(engine);
    SceneObject& floor = engine.CreateObject("Field");
    floor.GetTransform().SetPosition({0, 0, 100});
    floor.GetTransform().SetLocalScale({4, 1, 4});
    auto& box = floor.AddComponent<BoxShape>();
    box.size = {10, 1, 10};
    box.center = {0, -0.5f, 0};
    auto& map = floor.AddComponent<GroundMap>();
    map.strips = {{{-1, 0}, {1, 0}, 0.5f, Ground::Dust},
                  {{0.5f, -1}, {0.5f, 1}, 0.25f, Ground::Stone},
                  {{-2, -2}, {-2, -2}, 1, Ground::Wood, true},   // a disc
                  {{2, -2}, {1, -2}, 0.5f, Ground::Dust, true}};  // round ended
    engine.Step(0.02f);
    struct Case {
        Vector3 from;
        Ground expected;
    };
    const Case cases[] = {
        {{0, 1, 100}, Ground::Dust},      {{-3.9f, 1, 100.9f}, Ground::Dust},  // a corner: square ended
        {{-4.2f, 1, 100}, Ground::Grass}, {{0, 1, 101.2f}, Ground::Grass},     // past its end, beside it
        {{2, 1, 100}, Ground::Stone},     {{2, 1, 103}, Ground::Stone},        // the later strip on top
        {{-10, 1, 110}, Ground::Grass},
        {{-8, 1, 92}, Ground::Wood},      {{-6.2f, 1, 92.5f}, Ground::Wood},   // the disc's middle, its rim
        {{-6, 1, 94}, Ground::Grass},                                           // past its rim
        {{8.9f, 1, 92}, Ground::Dust},    {{8.7f, 1, 93}, Ground::Grass},      // a round end, not its corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.z);
        EXPECT_EQ(GroundBelow(c.from), c.expected);
    }
    engine.Scenes().UnloadAll();
    Log::SetConsoleEnabled(true);
}

TEST_F(HoofBeatsTest, AJumpALandingAndBreathWhenWinded) {
    MakeHoofedHorse();
    Seconds(1);
    log.Clear();
    Tap("Space");
    Seconds(2);
    EXPECT_EQ(Heard("jump"), 1);
    EXPECT_EQ(Heard("landing"), 1);
    EXPECT_EQ(Heard("breath"), 0);
    // A gallop drains the stamina to nothing: the winded horse breathes, now and then.
    RiderInput::SetTouchMove({0, 1});
    log.Clear();
    for (int i = 0; i < 3000 && !rider->IsWinded(); ++i) Step();
    ASSERT_TRUE(rider->IsWinded());
    EXPECT_EQ(Heard("breath"), 1) << "at once";
    int winded = 1;
    for (; winded < 3000 && rider->IsWinded(); ++winded) Step();
    const float every = engine.FindComponent<HoofBeats>()->breathEvery;
    EXPECT_EQ(Heard("breath"), static_cast<int>(std::ceil(static_cast<float>(winded) * kDelta / every)));
    log.Clear();
    Seconds(3);
    EXPECT_EQ(Heard("breath"), 0) << "a rested horse breathes quietly";
}

}  // namespace
}  // namespace hb::test

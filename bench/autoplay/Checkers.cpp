// The invariants every autoplay run checks, one small checker each.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <fmt/format.h>

#include "bench/autoplay/Checker.h"
#include "bench/autoplay/GameFacts.h"
#include "engine/base/Math.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/CollisionShape.h"
#include "engine/riding/HorseRider.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/ui/CurrencyUI.h"
#include "game/battle/ui/PlayerBaseHealth.h"
#include "game/battle/ui/WaveUI.h"
#include "game/battle/waves/WaveManager.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/PlaySessionManager.h"
#include "game/levels/ThingMonitor.h"
#include "game/world/PlayerInput.h"

namespace hb::autoplay {

namespace {

// A figure may lag its model by one frame (the change and the refresh fall either side of
// the check); a second frame of difference is a breach.
class Lag {
public:
    [[nodiscard]] bool TooLong(bool differs) {
        m_Frames = differs ? m_Frames + 1 : 0;
        return m_Frames > 1;
    }

private:
    int m_Frames = 0;
};

// No error line in the log; an exception escaping a component is logged as one.
class NoErrorLines final : public Checker {
public:
    std::string_view Name() const override { return "no-error-lines"; }
    std::optional<std::string> Check(Engine&, const FrameFacts& facts) override {
        if (facts.errorLines.empty()) return std::nullopt;
        return facts.errorLines.front();
    }
};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

const SceneObject* FirstNonFinite(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    if (!Finite(t.LocalPosition()) || !Finite(t.LocalRotation()) || !Finite(t.LocalScale())) return &object;
    for (const auto& child : object.Children())
        if (const SceneObject* bad = FirstNonFinite(*child)) return bad;
    return nullptr;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.name;
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

// Every object's local position, rotation and scale are finite numbers.
class FiniteTransforms final : public Checker {
public:
    std::string_view Name() const override { return "finite-transforms"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts&) override {
        for (Scene* scene : engine.Scenes().LoadedScenes())
            for (const auto& root : scene->Roots())
                if (const SceneObject* bad = FirstNonFinite(*root))
                    return fmt::format("the transform of \"{}\" is not finite", PathOf(*bad));
        return std::nullopt;
    }
};

// The rider does not stay far below the lowest solid floor of the scene for more than a few
// seconds of game time; a reload of the scene starts the count again.
class StaysInWorld final : public Checker {
public:
    std::string_view Name() const override { return "stays-in-world"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts& facts) override {
        if (facts.sceneLoaded || !m_Floor) {
            m_Floor = LowestFloor(engine);
            m_Outside = 0;
        }
        if (!m_Floor) return std::nullopt;
        for (HorseRider* rider : engine.FindComponents<HorseRider>()) {
            const float y = rider->Owner().GetTransform().Position().y;
            if (!(y < *m_Floor - k_Depth)) continue;
            m_Outside += Time::DeltaTime();
            if (m_Outside > k_Seconds)
                return fmt::format("\"{}\" has been below y = {} (the lowest floor {} less {} m) for {:.1f} s (now at y = {})",
                                   rider->Owner().name, *m_Floor - k_Depth, *m_Floor, k_Depth, m_Outside, y);
            return std::nullopt;
        }
        m_Outside = 0;
        return std::nullopt;
    }

private:
    // The bottom of the lowest solid shape that no body moves.
    static std::optional<float> LowestFloor(Engine& engine) {
        std::optional<float> lowest;
        for (CollisionShape* shape : engine.FindComponents<CollisionShape>()) {
            if (shape->IsTrigger() || shape->AttachedBody()) continue;
            Vector3 below = shape->WorldCenter();
            below.y -= 1e5f;
            const float bottom = shape->ClosestPoint(below).y;
            if (std::isfinite(bottom) && (!lowest || bottom < *lowest)) lowest = bottom;
        }
        return lowest;
    }

    static constexpr float k_Depth = 30;   // metres below the lowest floor
    static constexpr float k_Seconds = 4;  // of game time out there
    std::optional<float> m_Floor;
    float m_Outside = 0;
};

// Once a run has ended (the play manager's GameOver, a level or battle won or lost, the
// battle HUD's GameOver) it stays ended until a scene loads. Only an end seen happening
// counts: the play manager outlives scenes, so a new level finds the last run's GameOver.
class RunStaysEnded final : public Checker {
public:
    std::string_view Name() const override { return "run-stays-ended"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts& facts) override {
        if (facts.sceneLoaded) m_Seen.clear();
        if (PlaySessionManager* session = PlaySessionManager::Instance())
            if (auto b = Watch("play run", session->GameState() == GameState::GameOver, ToString(session->GameState())))
                return b;
        for (LevelManager* level : engine.FindComponents<LevelManager>())
            if (auto b = Watch("battle", level->isGameOver(), ToString(level->levelState()))) return b;
        for (LevelManagerNew* level : engine.FindComponents<LevelManagerNew>())
            if (auto b = Watch("level", level->isGameOver(), ToString(level->levelState()))) return b;
        for (GameUI* hud : engine.FindComponents<GameUI>())
            if (auto b = Watch("battle HUD", hud->state() == HudState::GameOver, "out of GameOver")) return b;
        return std::nullopt;
    }

private:
    enum class Seen { Going, Ended };

    std::optional<std::string> Watch(const std::string& what, bool ended, std::string_view now) {
        auto it = m_Seen.find(what);
        if (it == m_Seen.end()) {
            if (!ended) m_Seen[what] = Seen::Going;
            return std::nullopt;
        }
        if (ended) it->second = Seen::Ended;
        else if (it->second == Seen::Ended) return fmt::format("the {} had ended and is {} again", what, now);
        return std::nullopt;
    }

    std::map<std::string, Seen> m_Seen;
};

// The time scale is 1 except while the game is held (pause, end screen) or a slow-motion
// clip plays.
class TimeScaleIsOne final : public Checker {
public:
    std::string_view Name() const override { return "time-scale"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts&) override {
        const float scale = Time::TimeScale();
        const bool excused = GameHeld(engine) || InSlowMotionClip(engine);
        if (m_Lag.TooLong(scale != 1 && !excused))
            return fmt::format("the time scale is {} with no pause and no slow-motion clip", FormatFloat(scale));
        return std::nullopt;
    }

private:
    Lag m_Lag;
};

std::string LabelText(const Ref<TextLabel>& label) {
    const TextLabel* l = label.Get();
    return l ? l->text : std::string();
}

bool Shown(const Ref<TextLabel>& label) {
    const TextLabel* l = label.Get();
    return l && l->IsActiveAndEnabled();
}

// The battle HUD's money, wave and base-health figures equal the level's.
class BattleHudMatches final : public Checker {
public:
    std::string_view Name() const override { return "battle-hud"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts& facts) override {
        if (facts.sceneLoaded) m_Lags.clear();
        LevelManager* level = engine.FindComponent<LevelManager>();
        if (!level) return std::nullopt;
        std::vector<std::pair<std::string, std::string>> shown;  // (what, shown vs model)
        size_t index = 0;
        auto compare = [&](const char* what, const Ref<TextLabel>& label, const std::string& model)
            -> std::optional<std::string> {
            if (index >= m_Lags.size()) m_Lags.resize(index + 1);
            Lag& lag = m_Lags[index++];
            const std::string text = LabelText(label);
            if (!label.Get() || !lag.TooLong(text != model)) return std::nullopt;
            return fmt::format("the {} reads \"{}\" but the level has {}", what, text, model);
        };
        for (CurrencyUI* ui : engine.FindComponents<CurrencyUI>())
            if (auto b = compare("money counter", ui->display, std::to_string(level->currency().currentCurrency())))
                return b;
        for (PlayerBaseHealth* ui : engine.FindComponents<PlayerBaseHealth>())
            if (auto b = compare("base health", ui->display, FormatFloat(level->GetAllHomeBasesHealth()))) return b;
        if (WaveManager* waves = level->waveManager())
            for (WaveUI* ui : engine.FindComponents<WaveUI>()) {
                if (!Shown(ui->display)) continue;
                if (auto b = compare("wave counter", ui->display,
                                     fmt::format("{}/{}", waves->waveNumber(), waves->totalWaves())))
                    return b;
            }
        return std::nullopt;
    }

private:
    std::vector<Lag> m_Lags;
};

// A checkpoint level's clock and counters equal the monitor's count.
class LevelClockMatches final : public Checker {
public:
    std::string_view Name() const override { return "level-clock"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts& facts) override {
        if (facts.sceneLoaded) m_Clock = m_Checkpoints = Lag();
        ThingMonitor* monitor = engine.FindComponent<ThingMonitor>();
        if (!monitor) return std::nullopt;
        if (monitor->totalSeconds > 0 && monitor->TimeText.Get()) {
            const std::string model = ThingMonitor::FormatTimeLeft(monitor->levelTime - monitor->totalSeconds);
            const std::string text = LabelText(monitor->TimeText);
            if (m_Clock.TooLong(text != model))
                return fmt::format("the clock reads \"{}\" after {} of {} s (\"{}\")", text, monitor->totalSeconds,
                                   monitor->levelTime, model);
        }
        if (monitor->CheckpointsText.Get() && monitor->Set.Get()) {
            const std::string model = std::to_string(monitor->Set->Items.size());
            const std::string text = LabelText(monitor->CheckpointsText);
            if (m_Checkpoints.TooLong(text != model))
                return fmt::format("the checkpoint counter reads \"{}\" with {} left", text, model);
        }
        return std::nullopt;
    }

private:
    Lag m_Clock, m_Checkpoints;
};

// While the rider's controls are blocked, or a pause or end screen holds the game, the
// rider's movement and the player's movement, camera, jump and attack read neutral.
class BlockedInputIsNeutral final : public Checker {
public:
    std::string_view Name() const override { return "blocked-input-neutral"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts&) override {
        PlayerInput* player = PlayerInput::Instance();
        const bool rider = engine.FindComponent<HorseRider>() != nullptr;
        if (!rider && !player) return std::nullopt;
        std::string why;
        if (RiderInput::IsBlocked()) why = "the rider's controls are held";
        else if (GameHeld(engine)) why = "a pause or end screen is open";
        else if (player && (player->playerControllerInputBlocked || !player->HaveControl())) why = "the player's input is blocked";
        if (why.empty()) {
            m_Lag = Lag();
            return std::nullopt;
        }
        std::string live;
        const Vector2 ride = rider ? RiderInput::Move() : Vector2{0};
        if (ride.x != 0 || ride.y != 0) live = fmt::format("the rider moves ({}, {})", ride.x, ride.y);
        if (player && live.empty()) {
            const Vector2 move = player->MoveInput(), look = player->CameraInput();
            if (move.x != 0 || move.y != 0) live = fmt::format("the player's movement reads ({}, {})", move.x, move.y);
            else if (look.x != 0 || look.y != 0) live = fmt::format("the camera input reads ({}, {})", look.x, look.y);
            else if (player->JumpInput()) live = "jump reads held";
            else if (player->Attack()) live = "attack reads pressed";
        }
        if (m_Lag.TooLong(!live.empty())) return why + " but " + live;
        return std::nullopt;
    }

private:
    Lag m_Lag;
};

// A pointer's click acts only on a control the player could see before pressing: one that
// was on screen (greyed or not) at the end of the frame before the press (a tap or a click presses a frame
// before it releases). A double press must not reach the page the first press opened in
// the very frame it opened.
class ClickOnSeenControl final : public Checker {
public:
    std::string_view Name() const override { return "click-on-seen-control"; }
    std::optional<std::string> Check(Engine& engine, const FrameFacts& facts) override {
        std::optional<std::string> breach;
        // Before the first layout nothing was seen; a press then is a guess, not a fault.
        if (facts.frame > 2 && PointerReleased() && !Input::GetButtonDown("Submit"))
            for (const auto& [id, name] : m_State->clicked)
                if (!m_ShownBefore.count(id)) {
                    breach = fmt::format("\"{}\" was clicked though it was not shown before the press", name);
                    break;
                }
        m_State->clicked.clear();
        for (Button* button : engine.FindComponents<Button>(true))
            if (m_Hooked.insert(button->GetInstanceId()).second) {
                const int id = button->GetInstanceId();
                const std::string name = PathOf(button->Owner());
                button->onClick.AddAction([state = m_State, id, name] { state->clicked.emplace_back(id, name); });
            }
        m_ShownBefore = std::move(m_ShownNow);
        m_ShownNow.clear();
        if (const UiSystem* ui = engine.GetSystem<UiSystem>())
            for (const auto& c : ui->ShownControls())
                if (c.control.Get()) m_ShownNow.insert(c.control->GetInstanceId());
        return breach;
    }

private:
    static bool PointerReleased() {
        for (int b = 0; b < 3; ++b)
            if (Input::GetMouseButtonUp(b)) return true;
        for (const Touch& t : Input::Touches())
            if (t.phase == TouchPhase::Ended) return true;
        return false;
    }

    struct State {
        std::vector<std::pair<int, std::string>> clicked;  // this frame's clicks
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();  // outlives the buttons' actions
    std::set<int> m_Hooked;
    std::set<int> m_ShownNow, m_ShownBefore;  // the frame before the press, and the last frame
};

}  // namespace

std::vector<std::unique_ptr<Checker>> MakeCheckers() {
    std::vector<std::unique_ptr<Checker>> all;
    all.push_back(std::make_unique<NoErrorLines>());
    all.push_back(std::make_unique<FiniteTransforms>());
    all.push_back(std::make_unique<StaysInWorld>());
    all.push_back(std::make_unique<RunStaysEnded>());
    all.push_back(std::make_unique<TimeScaleIsOne>());
    all.push_back(std::make_unique<BattleHudMatches>());
    all.push_back(std::make_unique<LevelClockMatches>());
    all.push_back(std::make_unique<BlockedInputIsNeutral>());
    all.push_back(std::make_unique<ClickOnSeenControl>());
    return all;
}

}  // namespace hb::autoplay

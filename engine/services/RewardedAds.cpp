/*
 * Runs rewarded adverts on timers and the engine's own UI: a load is a wait, an advert is an
 * overlay with a countdown. The static RewardedAds calls look up the current engine's
 * RewardedAdSystem, whose state goes from Idle to Loading, Ready and Showing. OnFrameBegin moves
 * it on as time passes, while Show works only from Ready. An advert ends through its timer or
 * through Close, and either way End starts the next load before Completed or Dismissed is raised.
 */
#include "engine/services/RewardedAds.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace hb {

namespace {

enum class AdState { Idle, Loading, Ready, Showing };

// The service's state lives with the engine, so every engine (every test) starts fresh.
class RewardedAdSystem final : public EngineSystem {
public:
    explicit RewardedAdSystem(Engine& engine) : m_Engine(engine) {}

    void Load() {
        // Only an idle system starts a load, so calling again neither restarts a running wait nor
        // disturbs a ready or showing advert.
        if (m_State != AdState::Idle) return;
        m_State = AdState::Loading;
        m_Timer = RewardedAds::k_LoadSeconds;
    }

    bool Show(const std::string& placement) {
        // A call that comes too early is refused, not queued, and a second one during an advert
        // cannot overwrite m_Placement.
        if (m_State != AdState::Ready) return false;
        m_State = AdState::Showing;
        m_Placement = placement;
        m_Timer = RewardedAds::k_AdvertSeconds;
        BuildOverlay();
        Log::Info("[ADS] Showing a rewarded advert ({})", placement);
        return true;
    }

    void Close() {
        if (m_State != AdState::Showing) return;
        const std::string placement = m_Placement;
        Log::Info("[ADS] Advert closed before its end; no reward");
        // End comes before the event, so a listener already finds IsShowing false and the next
        // load under way.
        End();
        RewardedAds::Dismissed().Raise(RewardedAds::k_Network, placement);
    }

    void OnFrameBegin() override {
        const float delta = Time::UnscaledDeltaTime();
        if (m_State == AdState::Loading) {
            m_Timer -= delta;
            if (m_Timer <= 0) {
                m_State = AdState::Ready;
                Log::Debug("[ADS] A rewarded advert is ready");
            }
        } else if (m_State == AdState::Showing) {
            // Escape is tested before the timer runs down, so a press on the very frame the advert
            // would finish still dismisses it without a reward.
            if (Input::GetKeyDown(Key::Escape)) {
                // Set before Close so that OwnsBackKey already holds for the Dismissed listeners.
                m_BackKeyFrame = Time::FrameCount();
                Close();
                return;
            }
            m_Timer -= delta;
            if (m_Timer <= 0) {
                const std::string placement = m_Placement;
                Log::Info("[ADS] Rewarded advert watched to the end ({})", placement);
                End();
                RewardedAds::Completed().Raise(RewardedAds::k_Network, placement);
                return;
            }
            UpdateCountdown();
        }
    }

    [[nodiscard]] AdState State() const noexcept { return m_State; }
    // m_Timer also counts the load wait, so outside Showing it is not the advert's time and 0 is
    // given.
    [[nodiscard]] float SecondsLeft() const noexcept { return m_State == AdState::Showing ? m_Timer : 0; }
    // The frame of the closing press counts too, although Showing is over by then: code that reads
    // Escape later in that frame can tell the press was already used.
    [[nodiscard]] bool OwnsBackKey() const noexcept {
        return m_State == AdState::Showing || m_BackKeyFrame == Time::FrameCount();
    }

private:
    void End() {
        if (SceneObject* overlay = m_Overlay.Get()) m_Engine.Destroy(overlay);
        m_Overlay = nullptr;
        m_Countdown = nullptr;
        m_State = AdState::Idle;
        // Load acts only on Idle, so it has to follow the state change above. It also means
        // callers need no further RewardedAds::Load after an advert.
        Load();
    }

    static UiRect& Place(SceneObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
        auto& rect = o.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeOffset = size;
        return rect;
    }

    static TextLabel& Label(SceneObject& parent, const char* objectName, const std::string& text, int size,
                            Vector2 position, Color color) {
        SceneObject& o = parent.CreateChild(objectName);
        Place(o, {0.5f, 0.5f}, position, {1000, static_cast<float>(size) * 1.6f});
        auto& label = o.AddComponent<TextLabel>();
        label.text = text;
        label.fontSize = size;
        label.alignment = TextAlignment::MiddleCenter;
        label.color = color;
        return label;
    }

    void BuildOverlay() {
        SceneObject& root = m_Engine.CreateObject("RewardedAdOverlay");
        m_Engine.KeepAcrossScenes(root);
        root.AddComponent<Canvas>().sortOrder = 30000;
        // The backdrop catches every press, so nothing under the advert can be used.
        SceneObject& backdrop = root.CreateChild("Backdrop");
        backdrop.AddComponent<UiRect>().Stretch();
        backdrop.AddComponent<Image>().color = Color{0.05f, 0.06f, 0.12f, 0.96f};

        SceneObject& card = root.CreateChild("Card");
        Place(card, {0.5f, 0.5f}, {0, 30}, {760, 380});
        card.AddComponent<Image>().color = Color{0.16f, 0.35f, 0.55f, 1};
        Label(card, "Sponsor", "ADVERT", 26, {0, 140}, Color{1, 0.85f, 0.35f, 1});
        Label(card, "Pitch", "Saddle up: the meadow is waiting!", 36, {0, 60}, Color::White());
        Label(card, "Reward", "Watch to the end for your reward", 24, {0, -10}, Color{0.85f, 0.9f, 1, 1});
        m_Countdown = &Label(card, "Countdown", "", 48, {0, -100}, Color{1, 0.85f, 0.35f, 1});

        SceneObject& close = root.CreateChild("Close");
        Place(close, {1, 1}, {-110, -60}, {180, 64});
        close.AddComponent<Image>().color = Color{0.9f, 0.9f, 0.9f, 1};
        // The action captures nothing and looks the system up when pressed, so it holds no pointer
        // to this object.
        close.AddComponent<Button>().onClick.AddAction([] { RewardedAds::Close(); });
        TextLabel& closeText = Label(close, "Label", "Close", 28, {0, 0}, Color{0.1f, 0.1f, 0.15f, 1});
        closeText.GetComponent<UiRect>()->Stretch();
        m_Overlay = &root;
        UpdateCountdown();
    }

    void UpdateCountdown() {
        // Rounded up, so 4.2 seconds show as 5 and 0.3 as 1; OnFrameBegin ends the advert at 0
        // before it gets here.
        if (TextLabel* label = m_Countdown.Get())
            label->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(m_Timer, 0.0f))));
    }

    Engine& m_Engine;
    AdState m_State = AdState::Idle;
    float m_Timer = 0;
    std::string m_Placement;
    Ref<SceneObject> m_Overlay;
    Ref<TextLabel> m_Countdown;
    int64_t m_BackKeyFrame = -1;
};

// Gives null without a current engine or before the system is installed; the queries then answer
// false or 0, Show refuses and Close does nothing.
RewardedAdSystem* Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<RewardedAdSystem>() : nullptr;
}

RewardedAdSystem& Install(Engine& engine) {
    if (auto* system = engine.GetSystem<RewardedAdSystem>()) return *system;
    return engine.AddSystem(std::make_unique<RewardedAdSystem>(engine));
}

// Only RewardedAds::Load goes through here, so asking whether an advert is ready never adds the
// system.
RewardedAdSystem* FindOrInstall() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &Install(*engine) : nullptr;
}

}  // namespace

void InstallRewardedAds(Engine& engine) { Install(engine); }

void RewardedAds::Load() {
    if (auto* system = FindOrInstall()) system->Load();
}

bool RewardedAds::IsReady() {
    auto* system = Find();
    return system && system->State() == AdState::Ready;
}

bool RewardedAds::Show(const std::string& placement) {
    auto* system = Find();
    return system && system->Show(placement);
}

bool RewardedAds::IsShowing() {
    auto* system = Find();
    return system && system->State() == AdState::Showing;
}

float RewardedAds::SecondsLeft() {
    auto* system = Find();
    return system ? system->SecondsLeft() : 0;
}

void RewardedAds::Close() {
    if (auto* system = Find()) system->Close();
}

bool RewardedAds::OwnsBackKeyThisFrame() {
    auto* system = Find();
    return system && system->OwnsBackKey();
}

// One event for the process, not one per engine: its lifetime is not tied to the RewardedAdSystem
// that raises it.
Event<const std::string&, const std::string&>& RewardedAds::Completed() {
    static Event<const std::string&, const std::string&> completed;
    return completed;
}

Event<const std::string&, const std::string&>& RewardedAds::Dismissed() {
    static Event<const std::string&, const std::string&> dismissed;
    return dismissed;
}

}  // namespace hb

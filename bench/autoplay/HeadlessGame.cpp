/*
 * Boots a whole game inside the calling process and lets the caller drive it frame by frame. The
 * constructor resets the process-wide state, installs the systems and loads the first scene. After
 * that the caller alternates Press and Step, and collects scene loads and error lines with the two
 * Take methods. Because the reset touches statics, a later game in the same process starts from
 * the same state.
 */
#include "bench/autoplay/HeadlessGame.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/riding/RiderInput.h"
#include "engine/services/Application.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/ScreenSleep.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/PlaySessionManager.h"
#include "game/ui/OptionsMenu.h"

namespace hb::autoplay {

namespace {

// Tells the run when a scene has been loaded (a reload included).
class SceneLoads final : public EngineSystem {
public:
    void OnSceneLoaded(Scene&) override { loaded = true; }
    bool loaded = false;
};

// Called from the initialiser of m_Engine, so the statics are reset before the engine is
// constructed but after Watch has begun listening.
EngineOptions Seeded(uint32_t seed, const std::string& dataDir) {
    // A fresh program as far as the game's long-lived state goes, before anything boots.
    Log::SetConsoleEnabled(false);
    Log::SetLevel(LogLevel::Info);
    Application::ResetQuitRequest();
    PlaySessionManager::ResetStatics();
    RiderInput::Reset();
    DataDirectory::SetOverride(dataDir);
    EngineOptions options;
    options.seed = seed;
    return options;
}

}  // namespace

// The sink captures this, so a Watch must stay at one address; the unique_ptr sees to that. It is
// destroyed after the engine, so errors logged during engine teardown still have a vector to go
// to.
struct HeadlessGame::Watch {
    Watch() {
        sink = Log::AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        });
    }
    ~Watch() { Log::RemoveSink(sink); }
    int sink = 0;
    std::vector<std::string> errors;
    SceneLoads* loads = nullptr;
};

HeadlessGame::HeadlessGame(const std::string& scene, uint32_t seed, const std::string& dataDir,
                           const std::vector<nlohmann::json>& preloaded)
    : m_Watch(std::make_unique<Watch>()), m_Engine(Seeded(seed, dataDir)) {
    m_Engine.Scenes().SetWaitForBackgroundLoads(true);
    OptionsMenu::ApplyStoredQuality();
    ScreenSleep::SetTimeout(ScreenSleep::NeverSleep);
    InstallContent(m_Engine);
    if (!m_Engine.Scenes().HasScene(scene)) throw std::runtime_error("there is no scene \"" + scene + "\"");
    auto input = std::make_unique<ScriptedInputBackend>(&m_Engine);
    // Keep the raw pointer before ownership moves to InstallInput below; Press uses it for the
    // rest of the game's life.
    m_Input = input.get();
    if (!preloaded.empty()) m_Input->Load(nlohmann::json(preloaded));
    m_Engine.Scenes().LoadSceneAsync(scene);
    InstallInput(m_Engine, std::move(input));
    InstallNavigation(m_Engine);
    InstallPhysics(m_Engine);
    m_Ui = &InstallUi(m_Engine);
    InstallRewardedAds(m_Engine);
    InstallAudio(m_Engine, nullptr);
    // Added before the first scene loads, so that load can set the flag too.
    m_Watch->loads = &m_Engine.AddSystem(std::make_unique<SceneLoads>());
    if (!m_Engine.Scenes().LoadSceneImmediately(scene)) throw std::runtime_error("the scene \"" + scene + "\" did not load");
}

HeadlessGame::~HeadlessGame() { m_Engine.Scenes().UnloadAll(); }

void HeadlessGame::Press(const std::vector<nlohmann::json>& events) {
    if (!events.empty()) m_Input->Load(nlohmann::json(events));
}

void HeadlessGame::Step(float delta) {
    // Counted before the engine steps, so Frames() already names the current frame while it runs.
    ++m_Frames;
    m_Engine.Step(delta);
}

// Several loads between two calls come back as a single true.
bool HeadlessGame::TakeSceneLoaded() { return std::exchange(m_Watch->loads->loaded, false); }

std::vector<std::string> HeadlessGame::TakeErrors() { return std::exchange(m_Watch->errors, {}); }

}  // namespace hb::autoplay

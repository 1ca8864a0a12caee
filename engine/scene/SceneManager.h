#pragma once
// Loading scenes by name, immediately or in the background, and switching at the end of
// the frame. Scene sources come from registered builders (code) and from a catalogue
// (the content files).
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Scene.h"

namespace hb {

class Engine;

// One scene ready to be built. `Prepare` may run on a worker thread: it reads and checks
// whatever the scene needs and must not touch engine objects. `Build` runs on the main
// thread and creates the objects; if it throws, the new scene is discarded whole.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool Prepare(std::atomic<float>& progress, std::string& error) {
        (void)error;
        progress = 1.0f;
        return true;
    }
    virtual void Build(Scene& scene) = 0;
};

// Finds scenes that are not registered in code: the content loader installs one.
class SceneCatalogue {
public:
    virtual ~SceneCatalogue() = default;
    [[nodiscard]] virtual std::vector<std::string> SceneNames() const = 0;
    // The position of the scene in the build list, or -1.
    [[nodiscard]] virtual int BuildIndexOf(const std::string& name) const = 0;
    [[nodiscard]] virtual std::unique_ptr<SceneSource> Open(const std::string& name) const = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

// The handle of a background load. Progress runs from 0 to 0.9 while the scene is
// prepared (as its files are read and checked), stays there while activation is held
// back, and then steps through the switch: 0.92 once the objects are built, 0.95 once they
// are created and enabled, 0.98 once the systems have taken the scene (the navigation
// mesh, the physics world), and 1 when the scene is active.
class SceneLoadOperation {
public:
    [[nodiscard]] float Progress() const noexcept;
    // Raised on the main thread with each new value of Progress(), in order: once a frame
    // while the preparation moves on, then at every step of the switch. The switch runs
    // within one frame, so its steps reach only those who listen (a scene's own pages are
    // gone by the time it is drawn).
    Event<float> progressed;
    [[nodiscard]] bool IsDone() const noexcept { return m_Done; }
    [[nodiscard]] bool Failed() const noexcept { return m_Failed; }
    [[nodiscard]] const std::string& SceneName() const noexcept { return m_Name; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string m_Name;
    std::unique_ptr<SceneSource> m_Source;
    std::atomic<float> m_PrepareProgress{0};
    float m_SwitchProgress = 0;  // main thread: the step of the switch reached
    float m_Reported = 0;        // the last value `progressed` told
    std::atomic<bool> m_Prepared{false};
    bool m_PrepareOk = false;
    std::string m_Error;
    bool m_Done = false;
    bool m_Failed = false;
    std::shared_ptr<void> m_Worker;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Registers a scene made by code; its build index follows the catalogue's scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    void SetCatalogue(std::unique_ptr<SceneCatalogue> catalogue);
    [[nodiscard]] const SceneCatalogue* Catalogue() const noexcept { return m_Catalogue.get(); }
    [[nodiscard]] bool HasScene(const std::string& name) const;
    [[nodiscard]] int BuildIndexOf(const std::string& name) const;

    // Switches to the scene at the end of this frame. An unknown or unreadable scene is an
    // error on the log and nothing changes; the answer says whether the switch is coming.
    bool LoadScene(const std::string& name);
    // Prepares the scene in the background and switches once it is ready (and allowed).
    // Null, with an error on the log, when there is no such scene. While a background load
    // of the same scene is still on its way, answers that load's operation.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Builds and switches at once; for start-up and tests outside a frame. A background
    // load of the scene still on its way is finished here: its preparation is waited for
    // rather than repeated, and its operation reports the outcome. Start-up uses this to
    // read the first scene while the window opens.
    bool LoadSceneImmediately(const std::string& name);

    // On: every frame waits for the background preparations (WaitForBackgroundWork) before
    // it polls them, so a scene arrives in the frame after it was asked for whatever the
    // machine's speed. Headless runs keep it on, so that a scripted run replays frame for frame.
    void SetWaitForBackgroundLoads(bool wait) noexcept { m_WaitForBackground = wait; }

    [[nodiscard]] Scene* ActiveScene() const noexcept { return m_Active.get(); }
    [[nodiscard]] std::string ActiveSceneName() const;
    [[nodiscard]] int ActiveSceneBuildIndex() const;
    // The scene whose objects survive scene changes.
    [[nodiscard]] Scene& KeptScene() noexcept { return *m_Kept; }
    // The active scene first, then the kept one.
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;

    // Raised after a new scene is active and its objects are created and enabled.
    Event<Scene&> sceneLoaded;

    // Waits until the preparation of every background load has finished, without
    // switching: the next frame takes them up as if they had finished on their own. Tests
    // and tools that step frames with a fixed delta pump background loads with it instead
    // of waiting on the wall clock.
    void WaitForBackgroundWork();

    // Engine steps.
    void PollBackground();
    void ApplyPendingChange();
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        std::unique_ptr<SceneSource> source;
        std::shared_ptr<SceneLoadOperation> operation;
    };

    std::unique_ptr<SceneSource> Open(const std::string& name, std::string& error) const;
    bool CheckName(const std::string& name) const;
    // `operation`, when the switch ends a background load, hears each step of it.
    bool Switch(const std::string& name, SceneSource& source, SceneLoadOperation* operation = nullptr);
    // Tells the operation's listeners its progress when it has moved on.
    static void Report(SceneLoadOperation& op);
    // The switch of `op` (if any) has come to `step`.
    static void Reach(SceneLoadOperation* op, float step);
    // Waits for the preparation of a background load taken from the list, then switches.
    bool FinishNow(SceneLoadOperation& op);

    Engine& m_Engine;
    std::unique_ptr<SceneCatalogue> m_Catalogue;
    std::vector<std::pair<std::string, SceneBuilder>> m_Builders;
    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Kept;
    std::unique_ptr<Pending> m_Pending;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_Background;
    bool m_WaitForBackground = false;
};

}  // namespace hb

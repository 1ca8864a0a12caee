/*
 * Turns a scene name into a SceneSource, prepares it on the calling thread or on a worker, and
 * replaces the active scene with the built result. LoadScene leaves its source in m_Pending; a
 * background load sits in m_Background until PollBackground moves it there, and ApplyPendingChange
 * then switches. LoadSceneImmediately switches within the call. Every route ends in Switch, which
 * builds the new scene before it destroys the old one. The worker's result is read only once
 * m_Prepared is seen or the thread is joined.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/base/Lifecycle.h"

namespace hb {
namespace {

// Holds its own copy of the builder, so registering the name again does not change a load that is
// already open. Prepare is inherited and finishes at once.
class BuilderSource final : public SceneSource {
public:
    explicit BuilderSource(SceneBuilder builder) : m_Builder(std::move(builder)) {}
    void Build(Scene& scene) override { m_Builder(scene); }

private:
    SceneBuilder m_Builder;
};

// Joins the worker when the operation goes away, so no thread outlives its source.
struct Worker {
    std::thread thread;
    ~Worker() {
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

// Preparation fills the first 0.9: half prepared gives 0.45, fully prepared 0.9. From then on the
// larger switch step wins, so 0.92 replaces 0.9. A finished operation answers 1 even if it failed.
float SceneLoadOperation::Progress() const noexcept {
    if (m_Done) return 1.0f;
    return std::max(std::clamp(m_PrepareProgress.load(), 0.0f, 1.0f) * 0.9f, m_SwitchProgress);
}

void SceneManager::Report(SceneLoadOperation& op) {
    const float now = op.Progress();
    // Only a rise is told, so listeners never hear the same value twice or a step back.
    if (now <= op.m_Reported) return;
    op.m_Reported = now;
    if (op.progressed.HasSubscribers()) op.progressed.Raise(now);
}

void SceneManager::Reach(SceneLoadOperation* op, float step) {
    if (!op) return;
    op->m_SwitchProgress = step;
    Report(*op);
}

SceneManager::SceneManager(Engine& engine) : m_Engine(engine) {
    // An empty, nameless scene stands in until the first load, so Switch can unload m_Active
    // without a null check.
    m_Active = std::make_unique<Scene>("", -1);
    m_Kept = std::make_unique<Scene>("KeptAcrossScenes", -1);
}

SceneManager::~SceneManager() {
    m_Background.clear();
    // Calls into the engine's systems, which must therefore still exist when the manager is
    // destroyed.
    UnloadAll();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : m_Builders)
        if (n == name) {
            // Replaced in place, so the scene keeps its build index.
            b = std::move(builder);
            return;
        }
    m_Builders.emplace_back(std::move(name), std::move(builder));
}

void SceneManager::SetCatalogue(std::unique_ptr<SceneCatalogue> catalogue) { m_Catalogue = std::move(catalogue); }

bool SceneManager::HasScene(const std::string& name) const { return BuildIndexOf(name) >= 0; }

int SceneManager::BuildIndexOf(const std::string& name) const {
    int base = 0;
    if (m_Catalogue) {
        int index = m_Catalogue->BuildIndexOf(name);
        if (index >= 0) return index;
        // Builders are numbered after the catalogue: with 3 catalogue scenes, the second builder
        // gets 3 + 1 = 4. A name known to both keeps the catalogue's index, although Open prefers
        // the builder.
        base = static_cast<int>(m_Catalogue->SceneNames().size());
    }
    for (size_t i = 0; i < m_Builders.size(); ++i)
        if (m_Builders[i].first == name) return base + static_cast<int>(i);
    return -1;
}

bool SceneManager::CheckName(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.find('\0') != std::string::npos) {
        Log::Error("[SCENE] Cannot load scene '{}': a scene name may not be empty or contain path separators or '..'",
                   name);
        return false;
    }
    return true;
}

std::unique_ptr<SceneSource> SceneManager::Open(const std::string& name, std::string& error) const {
    for (auto& [n, builder] : m_Builders)
        if (n == name) return std::make_unique<BuilderSource>(builder);
    if (m_Catalogue && m_Catalogue->BuildIndexOf(name) >= 0) {
        auto source = m_Catalogue->Open(name);
        if (source) return source;
    }
    error = "no scene of that name";
    return nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!CheckName(name)) return false;
    std::string error;
    auto source = Open(name, error);
    if (!source) {
        Log::Error("[SCENE] Cannot load scene '{}': {}", name, error);
        return false;
    }
    std::atomic<float> progress{0};
    if (!source->Prepare(progress, error)) {
        Log::Error("[SCENE] Cannot load scene '{}': {}", name, error);
        return false;
    }
    // Takes the place of a switch still pending, so of two LoadScene calls in one frame the last
    // wins.
    m_Pending = std::make_unique<Pending>(Pending{name, std::move(source), nullptr});
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!CheckName(name)) return nullptr;
    // A second request for a scene already on its way shares that load: one build, one switch.
    for (const auto& op : m_Background)
        if (op->m_Name == name) return op;
    if (m_Pending && m_Pending->operation && m_Pending->name == name) return m_Pending->operation;
    std::string error;
    auto source = Open(name, error);
    if (!source) {
        Log::Error("[SCENE] Cannot load scene '{}': {}", name, error);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->m_Name = name;
    op->m_Source = std::move(source);
    auto worker = std::make_shared<Worker>();
    // The thread gets a plain pointer: with a shared one it could become the last owner and have
    // to join itself. The operation outlives the thread because m_Worker, its last member, is
    // destroyed first and joins before the source goes.
    SceneLoadOperation* raw = op.get();
    worker->thread = std::thread([raw] {
        std::string err;
        bool ok = false;
        try {
            ok = raw->m_Source->Prepare(raw->m_PrepareProgress, err);
        } catch (const std::exception& e) {
            err = e.what();
        }
        raw->m_Error = err;
        raw->m_PrepareOk = ok;
        // Must stay the last write: it publishes m_Error and m_PrepareOk to the main thread, which
        // reads them after seeing the flag.
        raw->m_Prepared.store(true);
    });
    op->m_Worker = worker;
    m_Background.push_back(op);
    return op;
}

bool SceneManager::LoadSceneImmediately(const std::string& name) {
    for (auto it = m_Background.begin(); it != m_Background.end(); ++it) {
        if ((*it)->m_Name != name) continue;
        // This copy keeps the operation alive once it has left the list.
        std::shared_ptr<SceneLoadOperation> op = *it;
        m_Background.erase(it);
        return FinishNow(*op);
    }
    if (!LoadScene(name)) return false;
    auto pending = std::move(m_Pending);
    return Switch(pending->name, *pending->source);
}

// Does not look at allowSceneActivation: the caller asked for the scene now.
bool SceneManager::FinishNow(SceneLoadOperation& op) {
    op.m_Worker.reset();  // joins the worker once its preparation is over
    if (!op.m_PrepareOk) {
        Log::Error("[SCENE] Cannot load scene '{}': {}", op.m_Name, op.m_Error);
        op.m_Done = true;
        op.m_Failed = true;
        return false;
    }
    op.m_PrepareProgress = 1.0f;
    Report(op);
    op.m_Failed = !Switch(op.m_Name, *op.m_Source, &op);
    // Set before the report, since Progress() reaches 1 only through m_Done. After a failure that
    // 1 is not raised to listeners.
    op.m_Done = true;
    if (!op.m_Failed) Report(op);
    return !op.m_Failed;
}

void SceneManager::WaitForBackgroundWork() {
    for (const auto& op : m_Background) op->m_Worker.reset();  // joins each worker when its preparation ends
}

void SceneManager::PollBackground() {
    if (m_WaitForBackground) WaitForBackgroundWork();
    for (auto it = m_Background.begin(); it != m_Background.end();) {
        SceneLoadOperation& op = **it;
        if (!op.m_Prepared.load()) {
            Report(op);
            ++it;
            continue;
        }
        if (op.m_Worker) op.m_Worker.reset();  // joins the finished thread
        if (!op.m_PrepareOk) {
            Log::Error("[SCENE] Cannot load scene '{}': {}", op.m_Name, op.m_Error);
            op.m_Failed = true;
            op.m_Done = true;
            it = m_Background.erase(it);
            continue;
        }
        // Brings the progress to 0.9 even if the source never reported its own end.
        op.m_PrepareProgress = 1.0f;
        Report(op);
        // One switch can be pending at a time; a second prepared load stays in the list, at 0.9,
        // for a later poll.
        if (!op.allowSceneActivation || m_Pending) {
            ++it;
            continue;
        }
        m_Pending = std::make_unique<Pending>(Pending{op.m_Name, std::move(op.m_Source), *it});
        it = m_Background.erase(it);
    }
}

void SceneManager::ApplyPendingChange() {
    if (!m_Pending) return;
    // Emptied before the switch, so a load requested by the new scene's own steps becomes a fresh
    // pending change and is not lost.
    auto pending = std::move(m_Pending);
    SceneLoadOperation* op = pending->operation.get();
    bool ok = Switch(pending->name, *pending->source, op);
    if (op) {
        op->m_Done = true;
        op->m_Failed = !ok;
        if (ok) Report(*op);
    }
}

bool SceneManager::Switch(const std::string& name, SceneSource& source, SceneLoadOperation* operation) {
    auto next = std::make_unique<Scene>(name, BuildIndexOf(name));
    // Optional, so that the batch can be ended at a chosen point below rather than at the end of
    // the function.
    std::optional<Engine::ActivationBatch> batch;
    batch.emplace(m_Engine);
    try {
        source.Build(*next);
    } catch (const std::exception& e) {
        // Nothing of the new scene was created or enabled: drop it whole.
        batch->Cancel();
        batch.reset();
        Log::Error("[SCENE] Cannot load scene '{}': {}", name, e.what());
        return false;
    }
    Reach(operation, 0.92f);
    for (auto& system : m_Engine.Systems()) system->OnSceneUnloading(*m_Active);
    // The old scene is still m_Active while its objects are destroyed, and the new one takes over
    // only afterwards.
    Lifecycle::DestroyRoots(*m_Active);
    m_Active = std::move(next);
    // Reset before the batch ends, so the new objects' creation steps already see the new scene's
    // clock. The systems are told first for the same reason: they know the scene before its
    // objects are enabled.
    m_Engine.TimeData().timeSinceSceneLoad = 0;
    for (auto& system : m_Engine.Systems()) system->OnSceneActivating(*m_Active);
    batch.reset();  // creation and enable steps of the new scene run here
    Reach(operation, 0.95f);
    for (auto& system : m_Engine.Systems()) system->OnSceneLoaded(*m_Active);
    Reach(operation, 0.98f);
    if (sceneLoaded.HasSubscribers()) sceneLoaded.Raise(*m_Active);
    return true;
}

// Empties the active scene before the kept one. Both Scene objects stay in place, so ActiveScene()
// and KeptScene() still answer afterwards.
void SceneManager::UnloadAll() {
    if (m_Active) {
        for (auto& system : m_Engine.Systems()) system->OnSceneUnloading(*m_Active);
        Lifecycle::DestroyRoots(*m_Active);
    }
    if (m_Kept) {
        for (auto& system : m_Engine.Systems()) system->OnSceneUnloading(*m_Kept);
        Lifecycle::DestroyRoots(*m_Kept);
    }
}

std::string SceneManager::ActiveSceneName() const { return m_Active ? m_Active->Name() : std::string(); }

int SceneManager::ActiveSceneBuildIndex() const { return m_Active ? m_Active->BuildIndex() : -1; }

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    if (m_Active) out.push_back(m_Active.get());
    if (m_Kept) out.push_back(m_Kept.get());
    return out;
}

}  // namespace hb

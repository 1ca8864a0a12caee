#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Lifecycle.h"

namespace hb {
namespace {
thread_local Engine* g_Current = nullptr;
}

Engine::Engine(EngineOptions options) : m_Options(options) {
    m_Previous = g_Current;
    g_Current = this;
    Random::InitState(options.seed);
    m_Routines = std::make_unique<RoutineScheduler>(m_Time);
    m_Scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    m_Scenes->UnloadAll();
    m_Routines->StopAll();
    m_Systems.clear();
    m_Scenes.reset();
    g_Current = m_Previous;
}

Engine& Engine::Current() {
    if (!g_Current) throw std::logic_error("No engine is running");
    return *g_Current;
}

Engine* Engine::CurrentOrNull() noexcept { return g_Current; }

void Engine::ReportCallbackError(const Component* component, std::string_view step, std::string_view what) {
    std::string objectName = component && component->m_Owner ? component->m_Owner->name : "?";
    std::string typeName = component ? component->TypeName() : "?";
    Log::Error("Exception in {} of {} on '{}': {}", step, typeName, objectName, what);
}

void Engine::Step(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    m_Time.unscaledDeltaTime = realDelta;
    m_Time.deltaTime = realDelta * m_Time.timeScale;
    m_Time.realTime += realDelta;
    m_Time.gameTime += m_Time.deltaTime;
    m_Time.timeSinceSceneLoad += m_Time.deltaTime;
    ++m_Time.frameCount;

    ++m_WalkDepth;
    // 1. Input.
    for (auto& s : m_Systems) s->OnFrameBegin();
    m_Scenes->PollBackground();
    // 2. First-frame steps.
    RunStarts();
    // 3. Fixed physics steps.
    RunFixedSteps();
    // 4. Per-frame steps.
    const size_t count = m_Enabled.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_Enabled[i];
        if (c && c->m_Started) Lifecycle::Invoke(*c, &Component::OnFrame, "OnFrame");
    }
    // 5. Routines.
    m_Routines->ResumeFrame();
    // 6. Late steps, then UI and drawing.
    const size_t lateCount = m_Enabled.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = m_Enabled[i];
        if (c && c->m_Started) Lifecycle::Invoke(*c, &Component::OnLateFrame, "OnLateFrame");
    }
    for (auto& s : m_Systems) s->OnAfterLateFrame();
    // 7. End of frame.
    m_Routines->ResumeEndOfFrame();
    RunDestructions();
    m_Scenes->ApplyPendingChange();
    RunDestructions();
    --m_WalkDepth;

    if (m_EnabledHoles > 0) {
        std::erase(m_Enabled, nullptr);
        for (size_t i = 0; i < m_Enabled.size(); ++i) m_Enabled[i]->m_FrameSlot = static_cast<int>(i);
        m_EnabledHoles = 0;
    }
    for (auto& s : m_Systems) s->OnFrameEnd();
}

void Engine::RunStarts() {
    // Components enabled by a first-frame step start in this same pass.
    while (!m_StartQueue.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(m_StartQueue);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            c->m_StartQueued = false;
            if (!c->m_EnableNotified || c->m_Started) continue;
            c->m_Started = true;
            Lifecycle::Invoke(*c, &Component::OnStart, "OnStart");
        }
    }
}

void Engine::RunFixedSteps() {
    if (m_Time.timeScale <= 0) return;
    m_Time.fixedAccumulator += m_Time.deltaTime;
    const double fixed = m_Time.fixedDeltaTime;
    int steps = 0;
    // A small tolerance keeps 0.02 s frames from losing a step to rounding.
    while (m_Time.fixedAccumulator + 1e-7 >= fixed) {
        if (steps == m_Time.maxFixedStepsPerFrame) {
            m_Time.fixedAccumulator = std::fmod(m_Time.fixedAccumulator, fixed);
            break;
        }
        m_Time.fixedAccumulator -= fixed;
        ++steps;
        m_Time.inFixedStep = true;
        const size_t count = m_Enabled.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = m_Enabled[i];
            if (c && c->m_Started) Lifecycle::Invoke(*c, &Component::OnPhysicsStep, "OnPhysicsStep");
        }
        for (auto& s : m_Systems) s->OnFixedStep(m_Time.fixedDeltaTime);
        m_Time.inFixedStep = false;
    }
    if (m_Time.fixedAccumulator < 0) m_Time.fixedAccumulator = 0;
}

void Engine::RunDestructions() {
    while (!m_DestroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(m_DestroyQueue);
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) Lifecycle::DestroyNow(*so);
            else if (auto* c = dynamic_cast<Component*>(o)) Lifecycle::DestroyNow(*c);
        }
    }
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    return m_Scenes->ActiveScene()->CreateObject(std::move(name));
}

void Engine::Destroy(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (so->m_PendingDestroy) return;
        bool was = so->ActiveInHierarchy();
        so->m_PendingDestroy = true;
        if (was) Lifecycle::Deactivate(*so);
        m_DestroyQueue.emplace_back(so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Cannot destroy the Transform of '{}'; destroy the object instead", c->Owner().name);
            return;
        }
        if (c->m_PendingDestroy) return;
        c->m_PendingDestroy = true;
        if (c->m_EnableNotified) Lifecycle::Disable(*c);
        m_Routines->StopAllFor(c);
        m_DestroyQueue.emplace_back(c);
    } else {
        Log::Warning("Cannot destroy '{}': only scene objects and components are destroyed by the engine",
                     object->ToString());
    }
}

void Engine::DestroyImmediately(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) Lifecycle::DestroyNow(*so);
    else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Cannot destroy the Transform of '{}'; destroy the object instead", c->Owner().name);
            return;
        }
        Lifecycle::DestroyNow(*c);
    }
}

void Engine::KeepAcrossScenes(SceneObject& object) {
    SceneObject& root = object.Root();
    Scene& kept = m_Scenes->KeptScene();
    if (root.m_Scene == &kept || !root.m_Scene) return;
    auto owned = root.m_Scene->TakeRoot(root);
    if (owned) kept.AdoptRoot(std::move(owned));
}

Engine::ActivationBatch::ActivationBatch(Engine& engine)
    : m_Engine(engine), m_Mark(engine.m_PendingActivation.size()) {
    ++m_Engine.m_ActivationSuspended;
}

Engine::ActivationBatch::~ActivationBatch() {
    if (m_Cancelled && m_Engine.m_PendingActivation.size() > m_Mark) m_Engine.m_PendingActivation.resize(m_Mark);
    if (--m_Engine.m_ActivationSuspended > 0) return;
    std::vector<Ref<SceneObject>> pending;
    pending.swap(m_Engine.m_PendingActivation);
    for (auto& ref : pending) {
        SceneObject* o = ref.Get();
        if (o && o->ActiveInHierarchy()) Lifecycle::Activate(*o);
    }
}

}  // namespace hb

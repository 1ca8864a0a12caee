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

    // 1. Input.
    for (auto& s : m_Systems) s->OnFrameBegin();
    m_Scenes->PollBackground();
    // 2. First-frame steps.
    RunStarts();
    // 3. Fixed physics steps, after the motion they must see.
    for (auto& s : m_Systems) s->OnBeforeFixedSteps(m_Time.deltaTime);
    RunFixedSteps();
    // 4. Per-frame steps.
    Walk(kFrameStep, &Component::OnFrame, "OnFrame");
    // 5. Routines.
    m_Routines->ResumeFrame();
    // 6. Late steps, then UI and drawing.
    Walk(kLateStep, &Component::OnLateFrame, "OnLateFrame");
    for (auto& s : m_Systems) s->OnAfterLateFrame();
    // 7. End of frame.
    m_Routines->ResumeEndOfFrame();
    RunDestructions();
    m_Scenes->ApplyPendingChange();
    RunDestructions();
    if (m_StepHoles > 0) CompactSteps();
    for (auto& s : m_Systems) s->OnFrameEnd();
}

void Engine::Walk(StepKind step, void (Component::*hook)(), const char* name) {
    auto& list = m_Steps[step];
    // Components enabled during the walk join the next one.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->m_Started) continue;
        c->m_BaseStepHit = false;
        Lifecycle::Invoke(*c, hook, name);
        // The slot is cleared if the call disabled or destroyed the component itself.
        if (list[i] == c && c->m_BaseStepHit) {
            m_SkippedSteps[std::type_index(typeid(*c))] |= static_cast<uint8_t>(1u << step);
            list[i] = nullptr;
            c->m_StepSlots[step] = -1;
            ++m_StepHoles;
        }
    }
}

void Engine::AddToSteps(Component& component) {
    uint8_t skipped = 0;
    if (auto it = m_SkippedSteps.find(std::type_index(typeid(component))); it != m_SkippedSteps.end())
        skipped = it->second;
    for (int step = 0; step < 3; ++step) {
        if (skipped & (1u << step)) continue;
        component.m_StepSlots[step] = static_cast<int>(m_Steps[step].size());
        m_Steps[step].push_back(&component);
    }
}

void Engine::RemoveFromSteps(Component& component) {
    for (int step = 0; step < 3; ++step) {
        int& slot = component.m_StepSlots[step];
        if (slot < 0) continue;
        m_Steps[step][static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        ++m_StepHoles;
    }
}

void Engine::CompactSteps() {
    for (int step = 0; step < 3; ++step) {
        auto& list = m_Steps[step];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->m_StepSlots[step] = static_cast<int>(i);
    }
    m_StepHoles = 0;
}

void Engine::RunStarts() {
    // Components enabled by a first-frame step start in this same pass.
    // The scratch list keeps its capacity, so a warm frame allocates nothing here.
    while (!m_StartQueue.empty()) {
        auto& queue = m_StartScratch;
        queue.clear();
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
        Walk(kPhysicsStep, &Component::OnPhysicsStep, "OnPhysicsStep");
        for (auto& s : m_Systems) s->OnFixedStep(m_Time.fixedDeltaTime);
        m_Time.inFixedStep = false;
    }
    if (m_Time.fixedAccumulator < 0) m_Time.fixedAccumulator = 0;
}

void Engine::RunDestructions() {
    while (!m_DestroyQueue.empty()) {
        auto& queue = m_DestroyScratch;
        queue.clear();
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

/*
 * Runs the frame loop and keeps the lists it walks. Step makes this engine current and runs one
 * frame, or several from a feed; RunFrame advances the clocks and then calls systems, starts,
 * fixed steps, component walks, routines and destructions in a fixed order. Components enter and
 * leave the step lists through the LifecycleHost callbacks. Leaving only blanks an entry, so a
 * walk under way keeps its indices, and the holes are closed once at the end of the frame.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Transform.h"

namespace hb {
namespace {
// One per thread; engines made on the same thread are chained through `m_Previous`.
thread_local Engine* g_Current = nullptr;
}

Engine::Engine(EngineOptions options) : m_Options(options), m_Random(std::make_unique<RandomState>(options.seed)) {
    // What was current before is saved here and put back by the destructor, so nested engines must
    // be destroyed in the reverse order of their creation.
    m_Previous = g_Current;
    g_Current = this;
    m_PreviousHost = MakeCurrent(this);
    m_PreviousRandom = Random::Use(m_Random.get());
    m_Routines = std::make_unique<RoutineScheduler>(m_Time);
    m_Scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scenes unload first, while routines and systems still exist for teardown callbacks to use.
    // The current engine, host and random state are put back last, so that those callbacks still
    // find this engine.
    m_Scenes->UnloadAll();
    m_Routines->StopAll();
    m_Systems.clear();
    m_Scenes.reset();
    Random::Use(m_PreviousRandom);
    MakeCurrent(m_PreviousHost);
    g_Current = m_Previous;
}

Engine& Engine::Current() {
    if (!g_Current) throw std::logic_error("No engine is running");
    return *g_Current;
}

Engine* Engine::CurrentOrNull() noexcept { return g_Current; }

void Engine::Step(float realDelta) {
    // A step runs in its own engine whichever was made last, so engines can be stepped in
    // turn; the one that was current is current again afterwards.
    struct StepIn {
        explicit StepIn(Engine& engine)
            : previous(std::exchange(g_Current, &engine)),
              host(MakeCurrent(&engine)),
              random(Random::Use(engine.m_Random.get())) {}
        // Runs on every way out of Step, an exception included, and undoes the three switches in
        // reverse order.
        ~StepIn() {
            Random::Use(random);
            MakeCurrent(host);
            g_Current = previous;
        }
        StepIn(const StepIn&) = delete;
        StepIn& operator=(const StepIn&) = delete;
        Engine* previous;
        LifecycleHost* host;
        RandomState* random;
    } const in(*this);
    if (!m_Feed) {
        m_Time.frameShown = true;
        RunFrame(realDelta);
        return;
    }
    const int frames = std::max(1, m_Feed->FramesPerStep());
    // The feed is checked again before each frame because the frame just run may have removed it.
    for (int i = 0; i < frames && m_Feed; ++i) {
        // With three frames in a step the flag reads false, false, true.
        m_Time.frameShown = i == frames - 1;
        RunFrame(m_Feed->NextDelta());
    }
    // A feed removed early leaves the flag false, so it is set again for whatever runs between
    // steps.
    m_Time.frameShown = true;
}

void Engine::RunFrame(float realDelta) {
    // A negative delta counts as zero, so real time does not run backwards.
    if (realDelta < 0) realDelta = 0;
    m_Time.unscaledDeltaTime = realDelta;
    m_Time.deltaTime = realDelta * m_Time.timeScale;
    m_Time.realTime += realDelta;
    m_Time.gameTime += m_Time.deltaTime;
    m_Time.timeSinceSceneLoad += m_Time.deltaTime;
    ++m_Time.frameCount;

    // 1. Input.
    ForEachSystem([&](EngineSystem& s) { s.OnFrameBegin(); });
    m_Scenes->PollBackground();
    // 2. First-frame steps.
    RunStarts();
    // 3. Fixed physics steps, after the motion they must see.
    ForEachSystem([&](EngineSystem& s) { s.OnBeforeFixedSteps(m_Time.deltaTime); });
    RunFixedSteps();
    // 4. Per-frame steps.
    Walk(RepeatedStep::Frame);
    // 5. Routines.
    m_Routines->ResumeFrame();
    // 6. Late steps, then UI and drawing.
    Walk(RepeatedStep::Late);
    ForEachSystem([&](EngineSystem& s) { s.OnAfterLateFrame(); });
    // 7. End of frame.
    m_Routines->ResumeEndOfFrame();
    RunDestructions();
    // The pass before this clears what the frame queued, and the one after it what the scene
    // change queued, so neither waits for the next frame.
    m_Scenes->ApplyPendingChange();
    RunDestructions();
    // Entries move here, so this has to come after the frame's last walk.
    if (m_StepHoles > 0) CompactSteps();
    ForEachSystem([&](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::Walk(RepeatedStep step) {
    // Refers to the vector, not to its elements: a component enabled during the walk may make the
    // storage move, so entries are reached by index.
    auto& list = m_Steps[static_cast<size_t>(step)];
    // Components enabled during the walk join the next one.
    const size_t count = list.size();
    for (size_t i = Lifecycle::RunSteps(list, 0, count, step); i < count;
         i = Lifecycle::RunSteps(list, i + 1, count, step)) {
        // The class of list[i] does not take the step: it ran the base version, which does
        // nothing, so the component is still here.
        Component* c = list[i].component;
        if (!c) continue;
        const auto classId = static_cast<size_t>(Lifecycle::ClassId(*c));
        if (classId >= m_SkippedSteps.size()) m_SkippedSteps.resize(classId + 1, 0);
        // One bit per step: a class that lacks step 1 gets 1 << 1 = 2, and ComponentEnabled then
        // leaves its later objects out of that list. Objects already listed are dropped one by one
        // as the walk reaches them.
        m_SkippedSteps[classId] |= static_cast<uint8_t>(1u << static_cast<unsigned>(step));
        list[i] = {};
        Lifecycle::StepSlot(*c, step) = -1;
        ++m_StepHoles;
    }
}

// True tells the caller that the object is held; it is activated when the outermost
// ActivationBatch ends.
bool Engine::HoldActivation(SceneObject& object) {
    if (m_ActivationSuspended == 0) return false;
    m_PendingActivation.emplace_back(&object);
    return true;
}

void Engine::ComponentEnabled(Component& component, bool queueStart) {
    const auto classId = static_cast<size_t>(Lifecycle::ClassId(component));
    // A class beyond the end of the table has not been found to lack a step, so it joins every
    // list.
    const uint8_t skipped = classId < m_SkippedSteps.size() ? m_SkippedSteps[classId] : 0;
    for (int s = 0; s < k_RepeatedStepCount; ++s) {
        if (skipped & (1u << s)) continue;
        // The slot is the index the entry is about to take, so it must be read before the push.
        Lifecycle::StepSlot(component, static_cast<RepeatedStep>(s)) = static_cast<int>(m_Steps[s].size());
        m_Steps[s].push_back({&component, component.HasStarted()});
    }
    if (queueStart) m_StartQueue.emplace_back(&component);
}

void Engine::ComponentDisabled(Component& component) {
    for (int s = 0; s < k_RepeatedStepCount; ++s) {
        int& slot = Lifecycle::StepSlot(component, static_cast<RepeatedStep>(s));
        if (slot < 0) continue;
        // Blanked rather than erased, since erasing would shift later entries and make their
        // components' slots wrong.
        m_Steps[s][static_cast<size_t>(slot)] = {};
        slot = -1;
        ++m_StepHoles;
    }
}

// Each entry carries its own copy of the started flag, taken when the component was enabled, so
// entries made before the first-frame step are updated here. A slot below zero means the component
// is not in that list.
void Engine::ComponentStarted(Component& component) {
    for (int s = 0; s < k_RepeatedStepCount; ++s)
        if (const int slot = Lifecycle::StepSlot(component, static_cast<RepeatedStep>(s)); slot >= 0)
            m_Steps[s][static_cast<size_t>(slot)].started = true;
}

uint64_t Engine::StartRoutine(Routine&& routine, Component* owner) { return m_Routines->Start(std::move(routine), owner); }

namespace {
// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once the caller has returned.
Routine RunAfterRoutine(float seconds, std::function<void()> action) {
    co_await WaitSeconds{seconds};
    action();
}
}  // namespace

uint64_t Engine::RunAfter(float seconds, std::function<void()> action, Component& owner) {
    return m_Routines->Start(RunAfterRoutine(seconds, std::move(action)), &owner);
}

void Engine::StopRoutine(uint64_t id) { m_Routines->Stop(id); }

void Engine::StopRoutines(const Component& owner) { m_Routines->StopAllFor(&owner); }

bool Engine::IsRoutineRunning(uint64_t id) const { return m_Routines->IsRunning(id); }

// Only the components that move are told their new place: the ones before the first hole
// keep theirs, and are not even read.
void Engine::CompactSteps() {
    for (int s = 0; s < k_RepeatedStepCount; ++s) {
        auto& list = m_Steps[s];
        const auto step = static_cast<RepeatedStep>(s);
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].component;
            if (!c) continue;
            // With entries A, hole, B, C, A stays, B moves from 2 to 1 and C from 3 to 2. Order is
            // kept, and the resize below cuts off the leftover tail.
            if (kept != i) {
                list[kept] = list[i];
                Lifecycle::StepSlot(*c, step) = static_cast<int>(kept);
            }
            ++kept;
        }
        list.resize(kept);
    }
    m_StepHoles = 0;
}

void Engine::RunStarts() {
    // Components enabled by a first-frame step start in this same pass.
    // The scratch list keeps its capacity, so a warm frame allocates nothing here.
    while (!m_StartQueue.empty()) {
        auto& queue = m_StartScratch;
        queue.clear();
        // Swapped out before the loop, because a first-frame step may add to the queue and would
        // otherwise disturb the list being walked. The passes end when one enables nothing new.
        queue.swap(m_StartQueue);
        for (auto& ref : queue)
            if (Component* c = ref.Get()) Lifecycle::Start(*c);
    }
}

void Engine::RunFixedSteps() {
    // While time is frozen the accumulator keeps its remainder for later.
    if (m_Time.timeScale <= 0) return;
    m_Time.fixedAccumulator += m_Time.deltaTime;
    const double fixed = m_Time.fixedDeltaTime;
    int steps = 0;
    // A small tolerance keeps 0.02 s frames from losing a step to rounding.
    while (m_Time.fixedAccumulator + 1e-7 >= fixed) {
        if (steps == m_Time.maxFixedStepsPerFrame) {
            // At the cap the whole steps still owed are dropped and only the fraction stays: 0.13
            // s left with a 0.02 s step becomes 0.01. A slow frame thus does not pass its backlog
            // to the next one.
            m_Time.fixedAccumulator = std::fmod(m_Time.fixedAccumulator, fixed);
            break;
        }
        m_Time.fixedAccumulator -= fixed;
        ++steps;
        m_Time.inFixedStep = true;
        // Components act before the systems do, so velocities set in OnPhysicsStep count in this
        // same step.
        Walk(RepeatedStep::Physics);
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(m_Time.fixedDeltaTime); });
        m_Time.inFixedStep = false;
    }
    // The tolerance can leave the accumulator a hair below zero.
    if (m_Time.fixedAccumulator < 0) m_Time.fixedAccumulator = 0;
}

void Engine::RunDestructions() {
    // Repeats because destroying one object may queue others; a reference whose object has already
    // gone is passed over.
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
        if (Lifecycle::BeginDestroy(*so)) m_DestroyQueue.emplace_back(so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // A scene object hands out its Transform by reference, so the Transform cannot go alone.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Cannot destroy the Transform of '{}'; destroy the object instead", c->Owner().name);
            return;
        }
        if (Lifecycle::BeginDestroy(*c)) m_DestroyQueue.emplace_back(c);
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

// Moves the whole tree that holds the object, its parents and siblings included.
void Engine::KeepAcrossScenes(SceneObject& object) { Lifecycle::MoveRoot(object.Root(), m_Scenes->KeptScene()); }

Engine::ActivationBatch::ActivationBatch(Engine& engine)
    : m_Engine(engine), m_Mark(engine.m_PendingActivation.size()) {
    ++m_Engine.m_ActivationSuspended;
}

Engine::ActivationBatch::~ActivationBatch() {
    // Cancelling drops only what was held since this batch began: if an outer batch held three
    // objects and this one added two, the list goes from five back to three.
    if (m_Cancelled && m_Engine.m_PendingActivation.size() > m_Mark) m_Engine.m_PendingActivation.resize(m_Mark);
    if (--m_Engine.m_ActivationSuspended > 0) return;
    std::vector<Ref<SceneObject>> pending;
    // Taken into a local list first, so that objects held by a new batch during activation gather
    // in an empty one.
    pending.swap(m_Engine.m_PendingActivation);
    Lifecycle::ActivateHeld(pending);
}

}  // namespace hb

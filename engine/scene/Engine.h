#pragma once
// The frame loop and the owner of scenes, time, routines and the engine's facilities.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Lifecycle.h"
#include "engine/base/LifecycleHost.h"
#include "engine/base/RandomSeed.h"
#include "engine/base/SceneObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace hb {

class RandomState;

// A facility that takes part in the frame (input, physics, UI, rendering, audio).
// Systems are called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 1: sample input devices.
    virtual void OnFrameBegin() {}
    // Step 3, once per frame before the fixed steps, with the scaled delta (0 when time is
    // frozen): motion that the physics steps must see this frame (navigation agents).
    virtual void OnBeforeFixedSteps(float /*deltaTime*/) {}
    // Step 3, once per fixed step, after every OnPhysicsStep: step the world, deliver notices.
    virtual void OnFixedStep(float /*fixedDelta*/) {}
    // Step 6, after OnLateFrame: UI layout and events, then drawing.
    virtual void OnAfterLateFrame() {}
    // Step 7, after end-of-frame routines and destructions.
    virtual void OnFrameEnd() {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    // During a scene switch, after the old scene's destruction and before any creation
    // step of the new one: the moment a replay restarts the clocks and the random state.
    virtual void OnSceneActivating(Scene& /*scene*/) {}
};

// Supplies the frames of a Step in place of the caller's clock: a replay runs its
// recorded frames, one or several for each frame shown. Only the last frame of a Step is
// drawn (`Time::FrameShown`).
class FrameFeed {
public:
    virtual ~FrameFeed() = default;
    // How many frames the next Step runs, at least 1; asked once per Step.
    [[nodiscard]] virtual int FramesPerStep() = 0;
    // The real delta of the frame about to run.
    [[nodiscard]] virtual float NextDelta() = 0;
};

struct EngineOptions {
    // The seed of the engine's random state (the shared generator and its second stream).
    uint32_t seed = k_DefaultRandomSeed;
    // Authoring mode stands for "outside play mode": content tools that re-render or
    // re-validate on every call check it.
    bool authoring = false;
};

class Engine final : private LifecycleHost {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this thread; there is one at a time.
    static Engine& Current();
    static Engine* CurrentOrNull() noexcept;

    // One frame; `realDelta` is the wall-clock time since the previous frame. With a frame
    // feed installed the feed's frames run instead, and `realDelta` is not used.
    void Step(float realDelta);
    // Null gives the frames back to the caller's clock; the feed may remove itself in the
    // middle of a Step, which then ends with the frame that removed it.
    void SetFrameFeed(FrameFeed* feed) noexcept { m_Feed = feed; }
    [[nodiscard]] FrameFeed* GetFrameFeed() const noexcept { return m_Feed; }

    [[nodiscard]] TimeState& TimeData() noexcept { return m_Time; }
    [[nodiscard]] SceneManager& Scenes() noexcept { return *m_Scenes; }
    [[nodiscard]] RoutineScheduler& Routines() noexcept { return *m_Routines; }
    [[nodiscard]] bool IsAuthoring() const noexcept { return m_Options.authoring; }
    void SetAuthoring(bool authoring) noexcept { m_Options.authoring = authoring; }

    template <typename T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        m_Systems.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : m_Systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<EngineSystem>>& Systems() const noexcept { return m_Systems; }
    // The facilities' own per-engine state, one slot per kind (see EngineState.h).
    [[nodiscard]] std::vector<std::shared_ptr<void>>& StateSlots() noexcept { return m_StateSlots; }

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred: switched off now, destroyed at the end of the frame.
    void Destroy(Object* object);
    void DestroyImmediately(Object* object);
    // Moves the object's root into the scene that survives scene changes.
    void KeepAcrossScenes(SceneObject& object);

    // Every component of type T in the loaded scenes (the active one, then the kept one).
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* scene : m_Scenes->LoadedScenes()) scene->FindComponents(out, includeInactive);
        return out;
    }
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        auto all = FindComponents<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // While building a scene or a copy, activation waits until the whole hierarchy exists
    // so that creation steps see every reference resolved.
    class ActivationBatch {
    public:
        explicit ActivationBatch(Engine& engine);
        ~ActivationBatch();
        // Leaves the pending objects unactivated (the build failed and will be discarded).
        void Cancel() noexcept { m_Cancelled = true; }

    private:
        Engine& m_Engine;
        size_t m_Mark;
        bool m_Cancelled = false;
    };

    // Reports an exception that escaped a component callback; play goes on.
    static void ReportCallbackError(const Component* component, std::string_view step, std::string_view what) {
        Lifecycle::ReportCallbackError(component, step, what);
    }

private:
    // What the objects ask of their engine.
    bool HoldActivation(SceneObject& object) override;
    void ComponentEnabled(Component& component, bool queueStart) override;
    void ComponentDisabled(Component& component) override;
    void ComponentStarted(Component& component) override;
    uint64_t StartRoutine(Routine&& routine, Component* owner) override;
    uint64_t RunAfter(float seconds, std::function<void()> action, Component& owner) override;
    void StopRoutine(uint64_t id) override;
    void StopRoutines(const Component& owner) override;
    [[nodiscard]] bool IsRoutineRunning(uint64_t id) const override;

    void RunFrame(float realDelta);
    void RunStarts();
    void RunFixedSteps();
    void RunDestructions();
    void Walk(RepeatedStep step);
    void CompactSteps();

    EngineOptions m_Options;
    std::vector<std::shared_ptr<void>> m_StateSlots;  // outlives everything below
    TimeState m_Time;
    std::unique_ptr<SceneManager> m_Scenes;
    std::unique_ptr<RoutineScheduler> m_Routines;
    // A facility may install its system on first use, which can happen inside a system's own
    // step (a sound played from a trigger notice during the physics step): the walk goes by
    // index over the systems present when it began, so a newcomer takes its first step in the
    // next walk and no reference into the growing list is held.
    template <typename F>
    void ForEachSystem(F&& step) {
        const std::size_t count = m_Systems.size();
        for (std::size_t i = 0; i < count; ++i) step(*m_Systems[i]);
    }

    std::vector<std::unique_ptr<EngineSystem>> m_Systems;

    // Per repeated step, the enabled components that take it, in order of enabling.
    // Disabled ones leave a hole that is closed after the frame's walks; classes found not
    // to take a step are remembered so their later objects never join that list.
    std::vector<StepEntry> m_Steps[k_RepeatedStepCount];
    size_t m_StepHoles = 0;
    std::vector<uint8_t> m_SkippedSteps;  // indexed by Lifecycle::ClassId
    std::vector<Ref<Component>> m_StartQueue, m_StartScratch;
    std::vector<Ref<Object>> m_DestroyQueue, m_DestroyScratch;
    int m_ActivationSuspended = 0;
    std::vector<Ref<SceneObject>> m_PendingActivation;
    std::unique_ptr<RandomState> m_Random;
    FrameFeed* m_Feed = nullptr;
    Engine* m_Previous = nullptr;
    LifecycleHost* m_PreviousHost = nullptr;
    RandomState* m_PreviousRandom = nullptr;
};

}  // namespace hb

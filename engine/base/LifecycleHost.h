#pragma once
// What the objects of this layer ask of the engine that runs them: holding activation back
// while a build is in progress, the frame's step lists and start queue, and routines. The
// engine installs itself as the host of its thread. Injected rather than included, so that
// this layer depends on nothing above it; objects without a host (built before any engine
// exists) skip the bookkeeping.
#include <cstdint>
#include <functional>

namespace hb {

class Component;
class SceneObject;
class Routine;

class LifecycleHost {
public:
    // The host of this thread, or null.
    [[nodiscard]] static LifecycleHost* Current() noexcept;
    // The host of this thread; a logic error ("No engine is running") when there is none.
    [[nodiscard]] static LifecycleHost& Require();

    // True when activation is held back (a scene or a copy is being built): the host keeps
    // `object` and activates it once the build is complete.
    virtual bool HoldActivation(SceneObject& object) = 0;
    // The component has just been enabled or disabled. `queueStart`: it has not started and
    // is not queued yet, so its first-frame step is due.
    virtual void ComponentEnabled(Component& component, bool queueStart) = 0;
    virtual void ComponentDisabled(Component& component) = 0;
    // The component's first-frame step is about to run (it counts as started from here).
    virtual void ComponentStarted(Component& component) = 0;

    virtual uint64_t StartRoutine(Routine&& routine, Component* owner) = 0;
    virtual uint64_t RunAfter(float seconds, std::function<void()> action, Component& owner) = 0;
    virtual void StopRoutine(uint64_t id) = 0;
    virtual void StopRoutines(const Component& owner) = 0;
    [[nodiscard]] virtual bool IsRoutineRunning(uint64_t id) const = 0;

protected:
    LifecycleHost() = default;
    ~LifecycleHost() = default;
    LifecycleHost(const LifecycleHost&) = delete;
    LifecycleHost& operator=(const LifecycleHost&) = delete;
    // Makes `host` the host of this thread; answers the one it replaces.
    static LifecycleHost* MakeCurrent(LifecycleHost* host) noexcept;
};

}  // namespace hb

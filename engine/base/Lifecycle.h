#pragma once
// The bookkeeping of creation, enabling, disabling and destruction. Internal to engine/base
// and engine/scene; what it needs of the engine it asks through `LifecycleHost`.
//
// Memory is freed only when no lifecycle call is running on this thread. An object or
// component destroyed immediately from inside a step (its own creation step included)
// loses liveness and receives its destruction steps at once, and leaves its parent's list
// at once, but is kept until the outermost lifecycle call returns, so the walk that called
// the step never follows freed memory.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace hb {

class Component;
class SceneObject;
class SceneRoots;

enum class RepeatedStep : uint8_t { Physics = 0, Frame = 1, Late = 2 };
inline constexpr int k_RepeatedStepCount = 3;

// One place in a host's list for a repeated step. Whether the component has had its
// first-frame step is kept here, beside the pointer, so that a walk reads nothing of a
// component but what its call reads: the components lie all over the heap, and a walk over
// idle ones is bound by fetching them.
struct StepEntry {
    Component* component = nullptr;  // null: a hole left by a component that left the list
    bool started = false;
};

struct Lifecycle {
    // `object` has just become active in its hierarchy (or was created so).
    static void Activate(SceneObject& object);
    // Activates what a build held back, reaching each object at most once.
    static void ActivateHeld(const std::vector<Ref<SceneObject>>& held);
    // `object` has just stopped being active in its hierarchy.
    static void Deactivate(SceneObject& object);
    static void CreateAndEnable(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);

    // A deferred destruction's first half: switched off now, freed by `DestroyNow` later.
    // False when one is already under way.
    static bool BeginDestroy(SceneObject& object);
    static bool BeginDestroy(Component& component);
    // Ends the object now: liveness off, destruction steps, freed (see above for when).
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);
    // Destroys every root of a scene, newest first.
    static void DestroyRoots(SceneRoots& roots);

    // The first-frame step, if it is still due.
    static void Start(Component& component);
    // Runs `step` for each started entry of list[from, count) in order, and answers the
    // index of the first whose class does not take the step (its base version ran), or
    // `count`. The list may grow during the calls; entries past `count` are not reached.
    static size_t RunSteps(const std::vector<StepEntry>& list, size_t from, size_t count, RepeatedStep step);
    // Called by the base versions of the repeated steps.
    static void NoteBaseStep(const Component& component) noexcept;
    // A small number for the component's class, the same for every component of that class
    // in this process and dense from 0, so a host can keep what it learns of a class in a
    // list indexed by it. Worked out from the class name once per component, not per enable.
    [[nodiscard]] static int ClassId(Component& component);
    // The component's place in the host's list for `step` (-1: not in it).
    [[nodiscard]] static int& StepSlot(Component& component, RepeatedStep step) noexcept;
    // Moves a root object with its hierarchy into another scene's roots.
    static void MoveRoot(SceneObject& root, SceneRoots& to);

    static void Invoke(Component& component, void (Component::*step)(), std::string_view stepName);
    // Reports an exception that escaped a component callback; play goes on.
    static void ReportCallbackError(const Component* component, std::string_view step, std::string_view what);

private:
    // `heldPass` 0 walks the whole tree; another value skips what that pass has reached.
    static void ActivateTree(SceneObject& object, uint32_t heldPass);
    template <size_t Index>
    static size_t RunStepsOf(const std::vector<StepEntry>& list, size_t from, size_t count);
};

}  // namespace hb

#include "engine/base/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/base/LifecycleHost.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/SceneRoots.h"

namespace hb {
namespace {

// Lifecycle calls running on this thread, and what was destroyed meanwhile: detached from
// its parent's list, waiting to be freed when the outermost call returns.
thread_local int t_Running = 0;
thread_local bool t_AnyKept = false;  // a plain flag, cheaper to reach than the list itself
thread_local std::vector<std::unique_ptr<Object>> t_Kept;
thread_local std::vector<std::unique_ptr<Object>> t_Freeing;  // the batch being freed
thread_local uint32_t t_HeldPass = 0;
// The component whose base version of a repeated step ran last; read by the step walk.
thread_local const Component* t_BaseStepOf = nullptr;

void FreeKept() {
    ++t_Running;
    // Freed in the order destroyed: a component goes before an object that was destroyed
    // after it, so no destructor meets a freed owner. The two lists trade places and keep
    // their room, so destroying something on a warm frame takes no block for the list.
    // (Destructors may destroy more: that lands in t_Kept, never in the batch.)
    while (!t_Kept.empty()) {
        t_Freeing.swap(t_Kept);
        for (auto& kept : t_Freeing) kept.reset();
        t_Freeing.clear();
    }
    t_AnyKept = false;
    --t_Running;
}

class Running {
public:
    Running() noexcept { ++t_Running; }
    ~Running() {
        if (--t_Running == 0 && t_AnyKept) FreeKept();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

template <typename T>
void Keep(std::vector<std::unique_ptr<T>>& list, const T& item) {
    auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == &item; });
    if (it == list.rend()) return;
    t_Kept.push_back(std::move(*it));
    t_AnyKept = true;
    list.erase(std::next(it).base());
}

// Steps past `item` at `i` unless a callback has just taken it out of the list, in which case
// `i` already names the next one.
template <typename T>
void Advance(const std::vector<std::unique_ptr<T>>& list, size_t& i, const T* item) {
    if (i < list.size() && list[i].get() == item) ++i;
}

void Collect(SceneObject& object, std::vector<SceneObject*>& objects) {
    objects.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, objects);
}

}  // namespace

void Lifecycle::ReportCallbackError(const Component* component, std::string_view step, std::string_view what) {
    std::string objectName = component && component->m_Owner ? component->m_Owner->name : "?";
    std::string typeName = component ? component->TypeName() : "?";
    Log::Error("Exception in {} of {} on '{}': {}", step, typeName, objectName, what);
}

namespace {

void Call(Component& component, void (Component::*step)(), std::string_view stepName) {
    try {
        (component.*step)();
    } catch (const std::exception& e) {
        Lifecycle::ReportCallbackError(&component, stepName, e.what());
    } catch (...) {
        Lifecycle::ReportCallbackError(&component, stepName, "unknown exception");
    }
}

}  // namespace

void Lifecycle::Invoke(Component& component, void (Component::*step)(), std::string_view stepName) {
    Running running;
    Call(component, step, stepName);
}

void Lifecycle::ActivateTree(SceneObject& object, uint32_t heldPass) {
    if (heldPass != 0) {
        if (object.m_HeldActivationPass == heldPass) return;
        object.m_HeldActivationPass = heldPass;
    }
    // Indexes, not iterators: creation steps may add or remove components and children.
    auto& components = object.m_Components;
    for (size_t i = 0; i < components.size();) {
        if (!object.ActiveInHierarchy()) return;
        Component* c = components[i].get();
        CreateAndEnable(*c);
        Advance(components, i, c);
    }
    auto& children = object.m_Children;
    for (size_t i = 0; i < children.size();) {
        if (!object.ActiveInHierarchy()) return;
        SceneObject* child = children[i].get();
        if (child->ActiveInHierarchy()) ActivateTree(*child, heldPass);
        Advance(children, i, child);
    }
}

void Lifecycle::Activate(SceneObject& object) {
    LifecycleHost* host = LifecycleHost::Current();
    if (host && host->HoldActivation(object)) return;
    Running running;
    ActivateTree(object, 0);
}

void Lifecycle::ActivateHeld(const std::vector<Ref<SceneObject>>& held) {
    Running running;
    // Every component of a build queues its object, and a deep hierarchy queues every level:
    // marking what one pass has reached keeps the whole pass linear in the objects.
    if (++t_HeldPass == 0) ++t_HeldPass;
    const uint32_t pass = t_HeldPass;
    for (const auto& ref : held) {
        SceneObject* o = ref.Get();
        if (o && o->ActiveInHierarchy()) ActivateTree(*o, pass);
    }
}

void Lifecycle::Deactivate(SceneObject& object) {
    Running running;
    LifecycleHost* host = LifecycleHost::Current();
    auto& components = object.m_Components;
    for (size_t i = 0; i < components.size();) {
        Component* c = components[i].get();
        if (c->m_EnableNotified) Disable(*c);
        if (host) host->StopRoutines(*c);
        Advance(components, i, c);
    }
    auto& children = object.m_Children;
    for (size_t i = 0; i < children.size();) {
        SceneObject* child = children[i].get();
        if (child->m_ActiveSelf) Deactivate(*child);
        Advance(children, i, child);
    }
}

void Lifecycle::CreateAndEnable(Component& component) {
    if (component.m_PendingDestroy) return;
    LifecycleHost* host = LifecycleHost::Current();
    if (host && host->HoldActivation(*component.m_Owner)) return;
    Running running;
    if (!component.m_Created) {
        component.m_Created = true;
        Invoke(component, &Component::OnCreate, "OnCreate");
    }
    if (component.m_Enabled && !component.m_EnableNotified && !component.m_PendingDestroy &&
        component.m_Owner->ActiveInHierarchy())
        Enable(component);
}

void Lifecycle::Enable(Component& component) {
    component.m_EnableNotified = true;
    if (LifecycleHost* host = LifecycleHost::Current()) {
        bool queueStart = !component.m_Started && !component.m_StartQueued;
        if (queueStart) component.m_StartQueued = true;
        host->ComponentEnabled(component, queueStart);
    }
    Invoke(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Disable(Component& component) {
    component.m_EnableNotified = false;
    if (LifecycleHost* host = LifecycleHost::Current()) host->ComponentDisabled(component);
    Invoke(component, &Component::OnDisable, "OnDisable");
}

bool Lifecycle::BeginDestroy(SceneObject& object) {
    if (object.m_PendingDestroy) return false;
    bool was = object.ActiveInHierarchy();
    object.m_PendingDestroy = true;
    object.RefreshActivity();
    if (was) Deactivate(object);
    return true;
}

bool Lifecycle::BeginDestroy(Component& component) {
    if (component.m_PendingDestroy) return false;
    Running running;
    component.m_PendingDestroy = true;
    if (component.m_EnableNotified) Disable(component);
    if (LifecycleHost* host = LifecycleHost::Current()) host->StopRoutines(component);
    return true;
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (!object.IsAlive()) return;
    Running running;
    if (!object.m_PendingDestroy) {
        BeginDestroy(object);
        if (!object.IsAlive()) return;  // a disable step destroyed it meanwhile
    }
    std::vector<SceneObject*> objects;
    Collect(object, objects);
    std::vector<Component*> created;
    for (SceneObject* o : objects) {
        for (auto& c : o->m_Components) {
            if (c->m_Created && c->IsAlive()) created.push_back(c.get());
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    LifecycleHost* host = LifecycleHost::Current();
    for (Component* c : created) {
        Invoke(*c, &Component::OnDestroy, "OnDestroy");
        if (host) host->StopRoutines(*c);
    }
    // The hierarchy belongs to its parent or to its scene's roots.
    if (auto* list = object.OwningList()) Keep(*list, object);
}

void Lifecycle::DestroyNow(Component& component) {
    if (!component.IsAlive()) return;
    Running running;
    component.m_PendingDestroy = true;
    if (component.m_EnableNotified) Disable(component);
    if (!component.IsAlive()) return;
    bool created = component.m_Created;
    component.MarkDestroyed();
    if (created) Invoke(component, &Component::OnDestroy, "OnDestroy");
    if (LifecycleHost* host = LifecycleHost::Current()) host->StopRoutines(component);
    Keep(component.m_Owner->m_Components, component);
}

void Lifecycle::DestroyRoots(SceneRoots& roots) {
    while (!roots.m_Roots.empty()) {
        SceneObject& last = *roots.m_Roots.back();
        if (last.IsAlive()) {
            DestroyNow(last);
        } else {
            // Destroyed already but still listed (moved to the roots by a destruction step):
            // nothing is left to notify, only to free.
            Running running;
            Keep(roots.m_Roots, last);
        }
    }
}

void Lifecycle::Start(Component& component) {
    component.m_StartQueued = false;
    if (!component.m_EnableNotified || component.m_Started) return;
    component.m_Started = true;
    if (LifecycleHost* host = LifecycleHost::Current()) host->ComponentStarted(component);
    Invoke(component, &Component::OnStart, "OnStart");
}

// One walk is one lifecycle call: what a step destroys is freed when the walk returns, and
// an idle component costs its call and no more. The entry is read afresh for every index
// (a call may enable components, which grows the list and may move it). The first lines
// of a component a few places ahead (its table pointer, the start of its own fields) are
// asked for while the present one runs.
template <size_t Index>
size_t Lifecycle::RunStepsOf(const std::vector<StepEntry>& list, size_t from, size_t count) {
    static constexpr void (Component::*k_Hooks[k_RepeatedStepCount])() = {
        &Component::OnPhysicsStep, &Component::OnFrame, &Component::OnLateFrame};
    static constexpr std::string_view k_Names[k_RepeatedStepCount] = {"OnPhysicsStep", "OnFrame", "OnLateFrame"};
    constexpr size_t k_Ahead = 6;
    Running running;
    t_BaseStepOf = nullptr;
    for (size_t i = from; i < count; ++i) {
        if (i + k_Ahead < count) {
            if (const Component* ahead = list[i + k_Ahead].component) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
            }
        }
        const StepEntry entry = list[i];
        if (!entry.component || !entry.started) continue;
        Call(*entry.component, k_Hooks[Index], k_Names[Index]);
        if (t_BaseStepOf) {
            const bool base = t_BaseStepOf == entry.component;
            t_BaseStepOf = nullptr;
            if (base) return i;
        }
    }
    return count;
}

size_t Lifecycle::RunSteps(const std::vector<StepEntry>& list, size_t from, size_t count, RepeatedStep step) {
    switch (step) {
        case RepeatedStep::Physics: return RunStepsOf<0>(list, from, count);
        case RepeatedStep::Frame: return RunStepsOf<1>(list, from, count);
        case RepeatedStep::Late: return RunStepsOf<2>(list, from, count);
    }
    return count;
}

void Lifecycle::NoteBaseStep(const Component& component) noexcept { t_BaseStepOf = &component; }

int Lifecycle::ClassId(Component& component) {
    if (component.m_ClassId >= 0) return component.m_ClassId;
    // Engines may run on several threads; only a component's first ask comes here.
    static std::mutex guard;
    static std::unordered_map<std::type_index, int> ids;
    const std::lock_guard lock(guard);
    const auto [it, added] = ids.try_emplace(std::type_index(typeid(component)), static_cast<int>(ids.size()));
    component.m_ClassId = it->second;
    return it->second;
}

int& Lifecycle::StepSlot(Component& component, RepeatedStep step) noexcept {
    return component.m_StepSlots[static_cast<size_t>(step)];
}

void Lifecycle::MoveRoot(SceneObject& root, SceneRoots& to) {
    SceneRoots* from = root.m_Home;
    if (root.m_Parent || !from || from == &to) return;
    if (auto owned = from->TakeRoot(root)) to.AdoptRoot(std::move(owned));
}

}  // namespace hb

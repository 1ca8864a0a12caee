/*
 * Carries scene objects and components through creation, enabling, disabling and destruction,
 * keeping the flags that stop a step from running twice. Activation walks a hierarchy from parent
 * to children and passes each component through CreateAndEnable to Enable; deactivation takes the
 * same path through Disable. Component callbacks go through Invoke, and any of them may re-enter
 * this code, so flags are set before the call and conditions are tested again after it.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hb {

// An exception ends only the callback: the caller carries on with its sequence. A component whose
// OnCreate throws therefore still counts as created and can go on to be enabled.
void Lifecycle::Invoke(Component& component, void (Component::*step)(), std::string_view stepName) {
    try {
        (component.*step)();
    } catch (const std::exception& e) {
        Engine::ReportCallbackError(&component, stepName, e.what());
    } catch (...) {
        Engine::ReportCallbackError(&component, stepName, "unknown exception");
    }
}

void Lifecycle::Activate(SceneObject& object) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->m_ActivationSuspended > 0) {
        engine->m_PendingActivation.emplace_back(&object);
        return;
    }
    // Indexes, not iterators: creation steps may add components or children.
    for (size_t i = 0; i < object.m_Components.size(); ++i) {
        // Asked again before each component, because the OnCreate or OnEnable just run may have
        // switched the object off.
        if (!object.ActiveInHierarchy()) return;
        CreateAndEnable(*object.m_Components[i]);
    }
    for (size_t i = 0; i < object.m_Children.size(); ++i) {
        if (!object.ActiveInHierarchy()) return;
        SceneObject& child = *object.m_Children[i];
        if (child.ActiveInHierarchy()) Activate(child);
    }
}

// Expects the object to be inactive already, so it goes by what was notified, not by the present
// active state.
void Lifecycle::Deactivate(SceneObject& object) {
    Engine* engine = Engine::CurrentOrNull();
    for (size_t i = 0; i < object.m_Components.size(); ++i) {
        Component& c = *object.m_Components[i];
        if (c.m_EnableNotified) Disable(c);
        // Comes after Disable so that a routine started by OnDisable is stopped too.
        if (engine) engine->Routines().StopAllFor(&c);
    }
    for (size_t i = 0; i < object.m_Children.size(); ++i) {
        SceneObject& child = *object.m_Children[i];
        // ActiveInHierarchy is no help here, since the parent is already off. A child with its own
        // switch off was inactive before, and its subtree is left out.
        if (child.m_ActiveSelf) Deactivate(child);
    }
}

void Lifecycle::CreateAndEnable(Component& component) {
    if (component.m_PendingDestroy) return;
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->m_ActivationSuspended > 0) {
        // The owner is queued, not the component. When Activate later walks that object,
        // components already created and enabled are passed over by their flags.
        engine->m_PendingActivation.emplace_back(component.m_Owner);
        return;
    }
    if (!component.m_Created) {
        // Set before the call, so an OnCreate that leads back here does not run a second time.
        component.m_Created = true;
        Invoke(component, &Component::OnCreate, "OnCreate");
    }
    // OnCreate may have disabled or destroyed the component, or switched its owner off, so
    // everything is tested after it.
    if (component.m_Enabled && !component.m_EnableNotified && !component.m_PendingDestroy &&
        component.m_Owner->ActiveInHierarchy())
        Enable(component);
}

void Lifecycle::Enable(Component& component) {
    component.m_EnableNotified = true;
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->AddToSteps(component);
        // A component enabled, disabled and enabled again before its first start is queued once.
        if (!component.m_Started && !component.m_StartQueued) {
            component.m_StartQueued = true;
            engine->m_StartQueue.emplace_back(&component);
        }
    }
    Invoke(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Disable(Component& component) {
    component.m_EnableNotified = false;
    if (Engine* engine = Engine::CurrentOrNull()) engine->RemoveFromSteps(component);
    Invoke(component, &Component::OnDisable, "OnDisable");
}

namespace {

// Lists parents before their children: A with children B and D, where B holds C, gives A, B, C, D.
// OnDestroy follows that order.
void Collect(SceneObject& object, std::vector<SceneObject*>& objects) {
    objects.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, objects);
}

}  // namespace

void Lifecycle::DestroyNow(SceneObject& object) {
    if (!object.IsAlive()) return;
    if (!object.m_PendingDestroy) {
        // Read before the flag is set, so that the answer is the state the object had until now.
        bool was = object.ActiveInHierarchy();
        object.m_PendingDestroy = true;
        if (was) Deactivate(object);
    }
    std::vector<SceneObject*> objects;
    Collect(object, objects);
    // The whole hierarchy is marked destroyed before the first OnDestroy, so a nested DestroyNow
    // on any part of it returns at once. Components that were never created get no OnDestroy.
    std::vector<Component*> created;
    for (SceneObject* o : objects) {
        for (auto& c : o->m_Components) {
            if (c->m_Created && c->IsAlive()) created.push_back(c.get());
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    Engine* engine = Engine::CurrentOrNull();
    for (Component* c : created) {
        Invoke(*c, &Component::OnDestroy, "OnDestroy");
        // Routines are matched by the component's address, so they must end before its memory is
        // freed; stopping them after OnDestroy also catches those it started.
        if (engine) engine->Routines().StopAllFor(c);
    }
    // Free the hierarchy: it belongs to its parent or to its scene.
    if (SceneObject* parent = object.m_Parent) {
        auto& siblings = parent->m_Children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
        if (it != siblings.end()) siblings.erase(it);
    } else if (Scene* scene = object.m_Scene) {
        // The scene gives up ownership and the reset frees the object; `object` must not be used
        // after this.
        scene->TakeRoot(object).reset();
    }
}

void Lifecycle::DestroyNow(Component& component) {
    if (!component.IsAlive()) return;
    // Set before Disable, so an OnDisable that tries to enable the component again is turned away
    // by CreateAndEnable.
    component.m_PendingDestroy = true;
    if (component.m_EnableNotified) Disable(component);
    bool created = component.m_Created;
    component.MarkDestroyed();
    if (created) Invoke(component, &Component::OnDestroy, "OnDestroy");
    if (Engine* engine = Engine::CurrentOrNull()) engine->Routines().StopAllFor(&component);
    auto& list = component.m_Owner->m_Components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    // Erasing the owning pointer frees the component, so this has to be the last step.
    if (it != list.end()) list.erase(it);
}

}  // namespace hb

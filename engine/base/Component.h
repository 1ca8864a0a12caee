#pragma once
// The base of everything that lives on a scene object and receives the frame's steps.
#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/RoutineHandle.h"

namespace hb {

class SceneObject;
class Transform;
class CollisionShape;
struct Collision;
class Routine;

class Component : public Object {
public:
    Component();
    ~Component() override;

    [[nodiscard]] SceneObject& Owner() const noexcept { return *m_Owner; }
    [[nodiscard]] Transform& GetTransform() const noexcept;
    [[nodiscard]] bool IsEnabled() const noexcept { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in its hierarchy (and not being destroyed).
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept;
    [[nodiscard]] bool HasStarted() const noexcept { return m_Started; }
    // Destroyed, its destruction step still to come; lookups by type no longer find it.
    [[nodiscard]] bool IsPendingDestroy() const noexcept { return m_PendingDestroy; }
    [[nodiscard]] std::string ToString() const override;

    template <typename T>
    T* GetComponent() const;

    // Routines run on the engine's clock and stop when this component is destroyed or
    // its object is switched off.
    RoutineHandle StartRoutine(Routine&& routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Calls `action` after `seconds` of scaled game time, unless stopped first.
    RoutineHandle RunAfter(float seconds, std::function<void()> action);

protected:
    // The frame's steps; see docs/ARCHITECTURE.md for their order.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEntered(CollisionShape& /*other*/) {}
    virtual void OnTriggerExited(CollisionShape& /*other*/) {}
    virtual void OnCollided(const Collision& /*collision*/) {}

private:
    // The three repeated steps. A class takes one by overriding it (at any access level).
    // The base versions are private, so no override can call them: they run only for a
    // class that does not take the step, which tells the engine to leave that class out of
    // the step's list for good. A base version reached any other way during a walk would
    // drop a class that does take the step.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    virtual void OnLateFrame();

    friend class SceneObject;
    friend struct Lifecycle;

    SceneObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_EnableNotified = false;
    bool m_Started = false;
    bool m_PendingDestroy = false;
    bool m_StartQueued = false;
    int m_StepSlots[3] = {-1, -1, -1};  // places in the engine's step lists
    int m_ClassId = -1;                 // see Lifecycle::ClassId; -1 until first asked
};

}  // namespace hb

#pragma once
// Routines: C++20 coroutines that span frames on the engine's clock.
//
//   Routine Blink(SceneObject& light) {
//       for (;;) { light.SetActive(!light.ActiveSelf()); co_await WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(lamp));
//
// A started routine runs at once up to its first wait. Waits in game seconds follow the
// scaled clock (frozen at time scale 0); `WaitRealSeconds` follows the unscaled one. A
// routine may `co_await` another routine, which runs to its end before the caller goes on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/base/RoutineHandle.h"

namespace hb {

struct RoutineWaitState;

class Routine {
public:
    struct promise_type {
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over (to the scheduler, or to an awaiting parent).
    Handle Release() noexcept {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }
    [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(m_Handle); }

    // Awaiting a routine runs it as a child of the current one.
    bool await_ready() const noexcept { return !m_Handle; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}

private:
    Handle m_Handle;
};

// Awaitables.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
// Resumes in the routine step of the first frame in which `condition` answers true.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

}  // namespace hb

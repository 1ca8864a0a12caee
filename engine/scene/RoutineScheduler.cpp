/*
 * Runs coroutines across frames. Start runs a routine up to its first wait; the awaitable records
 * in the entry what it waits for, and ResumeFrame or ResumeEndOfFrame calls Run again once that is
 * met. Run publishes the entry through thread-local pointers, which is how awaitables and child
 * routines find it. Stopping only marks an entry that is running, and finished entries are swept
 * once it is certain that no routine is running.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/base/Component.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace hb {

struct RoutineScheduler::Entry {
    uint64_t id = 0;
    // Tells a routine that never had an owner from one whose owner has died; `owner` is empty in
    // both cases.
    bool hasOwner = false;
    Ref<Component> owner;
    // Kept for comparing addresses, which still works after the owner is marked destroyed. It is
    // passed on only while `owner` is alive.
    const Component* ownerPtr = nullptr;
    // The running coroutine is the last one; each awaits the one after it.
    std::vector<Routine::Handle> stack;
    RoutineWaitState wait;
    bool finished = false;
    bool running = false;
};

namespace {
// Set by Run for the length of a resume and null outside it; that is how a wait outside a started
// routine is noticed.
thread_local RoutineWaitState* g_Wait = nullptr;
thread_local std::vector<Routine::Handle>* g_Stack = nullptr;
thread_local const TimeState* g_Clock = nullptr;
thread_local uint64_t g_Pass = 0;
}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& time) : m_Time(time) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineWaitState& RoutineScheduler::CurrentWait() {
    if (!g_Wait) throw std::logic_error("A routine wait was awaited outside a started routine");
    return *g_Wait;
}

void RoutineScheduler::PushChild(Routine::Handle child) {
    if (!g_Stack) throw std::logic_error("A routine was awaited outside a started routine");
    g_Stack->push_back(child);
}

// Returns 0 for an empty routine. The routine may already have finished when this returns, in
// which case IsRunning answers false for the id.
uint64_t RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = m_NextId++;
    entry->hasOwner = owner != nullptr;
    entry->owner = owner;
    entry->ownerPtr = owner;
    entry->stack.push_back(routine.Release());
    // Entries are allocated one by one, so this reference holds even if the routine starts others
    // and the list grows.
    Entry& ref = *entry;
    m_Entries.push_back(std::move(entry));
    uint64_t id = ref.id;
    Run(ref);
    return id;
}

void RoutineScheduler::Run(Entry& entry) {
    // Runs nest when a routine starts another, so the outer routine's pointers are put back
    // afterwards.
    RoutineWaitState* prevWait = g_Wait;
    auto* prevStack = g_Stack;
    const TimeState* prevClock = g_Clock;
    g_Wait = &entry.wait;
    g_Stack = &entry.stack;
    g_Clock = &m_Time;
    g_Pass = m_Pass;
    entry.running = true;
    ++m_Running;
    while (!entry.finished && !entry.stack.empty()) {
        // Clears the wait that has just been met, so that what is found after the resume was armed
        // by this run.
        entry.wait = RoutineWaitState{};
        entry.stack.back().resume();
        if (entry.finished) break;  // stopped from inside
        // Read after the resume, because awaiting a child pushes it and runs it within the same
        // call. If P awaits C, the stack goes from P to P, C. While C waits, only C is resumed;
        // once it is done it is popped and the loop resumes P in the same frame.
        Routine::Handle top = entry.stack.back();
        if (top.promise().exception) {
            try {
                std::rethrow_exception(top.promise().exception);
            } catch (const std::exception& e) {
                Engine::ReportCallbackError(entry.ownerPtr && entry.hasOwner && entry.owner ? entry.ownerPtr : nullptr,
                                            "routine", e.what());
            } catch (...) {
                Engine::ReportCallbackError(nullptr, "routine", "unknown exception");
            }
            // The exception is not passed to an awaiting parent: the whole stack ends with the
            // routine that threw.
            entry.finished = true;
            break;
        }
        if (!top.done()) break;  // it waits
        top.destroy();
        entry.stack.pop_back();
        if (entry.stack.empty()) entry.finished = true;
        // Otherwise the parent that awaited it goes on at once.
    }
    --m_Running;
    // Must precede the Destroy below, which leaves a running entry's frames alone.
    entry.running = false;
    g_Wait = prevWait;
    g_Stack = prevStack;
    g_Clock = prevClock;
    if (entry.finished) Destroy(entry);
}

void RoutineScheduler::Destroy(Entry& entry) {
    entry.finished = true;
    // The coroutine being stopped may be the very code that asked for it, and its frame cannot be
    // destroyed under it.
    if (entry.running) return;  // freed by Run once it returns
    // Destroying frames runs destructors of their locals; take the stack first.
    auto stack = std::move(entry.stack);
    entry.stack.clear();
    // Innermost first, so a child's locals go before those of the parent awaiting it. A destructor
    // that stops this routine again finds an empty stack.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : m_Entries)
        if (e->id == id && !e->finished) Destroy(*e);
    // While a routine runs, a resume pass may be walking the list by index, so removal is left to
    // the sweep at the end of that pass.
    if (m_Running == 0) Sweep();
}

void RoutineScheduler::StopAllFor(const Component* owner) {
    if (!owner) return;
    bool any = false;
    for (auto& e : m_Entries)
        if (e->hasOwner && e->ownerPtr == owner && !e->finished) {
            Destroy(*e);
            any = true;
        }
    if (any && m_Running == 0) Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& e : m_Entries)
        if (!e->finished) Destroy(*e);
    // With a routine still running, its entry must stay for Run to finish with; the entries are
    // then only marked.
    if (m_Running == 0) m_Entries.clear();
}

// A routine that is waiting counts as running; a finished one does not, even before it is swept.
bool RoutineScheduler::IsRunning(uint64_t id) const {
    for (const auto& e : m_Entries)
        if (e->id == id) return !e->finished;
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_Entries.begin(), m_Entries.end(), [](auto& e) { return !e->finished; }));
}

void RoutineScheduler::Sweep() {
    std::erase_if(m_Entries, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

void RoutineScheduler::ResumeFrame() {
    ++m_Pass;
    // Routines started during the pass have already run to their first wait in Start, and join the
    // next pass.
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *m_Entries[i];
        if (e.finished) continue;
        if (e.hasOwner && !e.owner) {
            Destroy(e);
            continue;
        }
        const RoutineWaitState& w = e.wait;
        // Puts off a wait armed earlier in this frame, even one of zero seconds. NextFrame awaited
        // in a first-frame step of frame 10 is passed over by frame 10's routine step and resumes
        // in frame 11.
        if (w.armedFrame >= m_Time.frameCount) continue;  // armed during this frame
        bool ready = false;
        switch (w.kind) {
            case RoutineWaitState::Kind::None:
            case RoutineWaitState::Kind::NextFrame: ready = true; break;
            // The deadline is absolute: half a second awaited at game time 3.0 gives 3.5, and with
            // frames at 3.4 and 3.6 the routine resumes at 3.6.
            case RoutineWaitState::Kind::GameSeconds: ready = m_Time.gameTime >= w.until; break;
            case RoutineWaitState::Kind::RealSeconds: ready = m_Time.realTime >= w.until; break;
            case RoutineWaitState::Kind::Until: ready = w.condition && w.condition(); break;
            case RoutineWaitState::Kind::EndOfFrame: ready = false; break;
        }
        if (ready) Run(*m_Entries[i]);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++m_Pass;
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *m_Entries[i];
        if (e.finished || e.wait.kind != RoutineWaitState::Kind::EndOfFrame) continue;
        // Compared by pass, not by frame, because a wait armed in this frame's routine step has to
        // resume now. Armed in pass 7, it is met in pass 8; armed again during pass 8, it holds
        // until the next frame's end.
        if (e.wait.armedPass == m_Pass) continue;  // armed during this very pass
        if (e.hasOwner && !e.owner) {
            Destroy(e);
            continue;
        }
        Run(e);
    }
    Sweep();
}

// Awaitables.

namespace {
void Arm(RoutineWaitState::Kind kind, double until) {
    RoutineWaitState& w = RoutineScheduler::CurrentWait();
    w.kind = kind;
    w.until = until;
    w.armedFrame = g_Clock ? g_Clock->frameCount : 0;
    w.armedPass = g_Pass;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
    // The clock is tested because this sum is worked out before Arm can throw for a wait outside a
    // started routine.
    Arm(RoutineWaitState::Kind::GameSeconds, (g_Clock ? g_Clock->gameTime : 0) + seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<>) const {
    Arm(RoutineWaitState::Kind::RealSeconds, (g_Clock ? g_Clock->realTime : 0) + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const { Arm(RoutineWaitState::Kind::NextFrame, 0); }

void EndOfFrame::await_suspend(std::coroutine_handle<>) const { Arm(RoutineWaitState::Kind::EndOfFrame, 0); }

void WaitUntil::await_suspend(std::coroutine_handle<>) const {
    Arm(RoutineWaitState::Kind::Until, 0);
    // Reached only when await_ready found the condition false. It is copied into the entry, where
    // ResumeFrame asks it again once per frame.
    RoutineScheduler::CurrentWait().condition = condition;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = other.m_Handle;
        other.m_Handle = {};
    }
    return *this;
}

// Frees a coroutine that was never started or awaited. Release empties the handle, so one handed
// over is destroyed by the scheduler alone.
Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<>) {
    Handle child = Release();
    RoutineScheduler::PushChild(child);
    // Returning the handle switches straight to the child. The parent's handle is not needed,
    // since its place below the child on the stack is what brings it back.
    return child;
}

}  // namespace hb

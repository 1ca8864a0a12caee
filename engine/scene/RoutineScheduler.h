#pragma once
// Runs started routines on the engine's clock. Owned by the engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Routine.h"

namespace hb {

class Component;
struct TimeState;

struct RoutineWaitState {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;
    int64_t armedFrame = 0;
    uint64_t armedPass = 0;
    std::function<bool()> condition;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; `owner` may be null for engine routines.
    uint64_t Start(Routine routine, Component* owner);
    void Stop(uint64_t id);
    void StopAllFor(const Component* owner);
    [[nodiscard]] bool IsRunning(uint64_t id) const;
    [[nodiscard]] size_t Count() const;

    // Frame step 5 and step 7.
    void ResumeFrame();
    void ResumeEndOfFrame();
    void StopAll();

    // The wait of the routine that is running now; awaitables write into it.
    static RoutineWaitState& CurrentWait();
    static void PushChild(Routine::Handle child);
    [[nodiscard]] const TimeState& Clock() const noexcept { return m_Time; }

private:
    struct Entry;
    void Run(Entry& entry);
    void Destroy(Entry& entry);
    void Sweep();

    const TimeState& m_Time;
    std::vector<std::unique_ptr<Entry>> m_Entries;
    uint64_t m_NextId = 1;
    uint64_t m_Pass = 0;
    int m_Running = 0;
};

}  // namespace hb

#pragma once
// Identifies a started routine (see engine/scene/Routine.h); stopping a finished one does
// nothing.
#include <cstdint>

namespace hb {

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : m_Id(id) {}
    [[nodiscard]] uint64_t Id() const noexcept { return m_Id; }
    [[nodiscard]] bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const noexcept { return m_Id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t m_Id = 0;
};

}  // namespace hb

#pragma once
// Counts heap allocations made on this thread while a counter is alive, through the
// replaced global operator new of the test program (tests/support/AllocationCounter.cpp).
#include <cstdint>

namespace hb::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made.
    [[nodiscard]] uint64_t Count() const noexcept;

private:
    uint64_t m_Start;
};

}  // namespace hb::test

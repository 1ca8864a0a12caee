#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// The replacement pairs malloc with free on purpose; GCC cannot see that once it inlines
// the operators into callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
thread_local int t_Counting = 0;
thread_local uint64_t t_Allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (t_Counting > 0) ++t_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace hb::test {

AllocationCounter::AllocationCounter() : m_Start(t_Allocations) { ++t_Counting; }

AllocationCounter::~AllocationCounter() { --t_Counting; }

uint64_t AllocationCounter::Count() const noexcept { return t_Allocations - m_Start; }

}  // namespace hb::test

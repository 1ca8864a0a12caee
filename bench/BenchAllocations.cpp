#include "bench/BenchAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement pairs malloc with free on purpose; GCC cannot see that once it inlines
// the operators into callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<uint64_t> g_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace hb::bench {

void StartCountingAllocations() {
    g_Allocations = 0;
    g_Counting = true;
}

uint64_t StopCountingAllocations() {
    g_Counting = false;
    return g_Allocations;
}

}  // namespace hb::bench

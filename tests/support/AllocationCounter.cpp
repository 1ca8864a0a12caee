#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// Every form of the global operators is replaced, so that each allocation is counted and
// every pointer is freed by the allocator that made it (sanitizers check the pairing). The
// replacement pairs malloc with free on purpose; GCC cannot see that once it inlines the
// operators into callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

thread_local int t_Counting = 0;
thread_local uint64_t t_Allocations = 0;

void* Allocate(std::size_t size) noexcept {
    if (t_Counting > 0) ++t_Allocations;
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (t_Counting > 0) ++t_Allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size ? size : 1) + align - 1) / align * align;
    return std::aligned_alloc(align, rounded);
}

template <typename F>
void* OrThrow(F allocate) {
    if (void* p = allocate()) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow([&] { return Allocate(size); }); }
void* operator new[](std::size_t size) { return OrThrow([&] { return Allocate(size); }); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return OrThrow([&] { return AllocateAligned(size, a); }); }
void* operator new[](std::size_t size, std::align_val_t a) { return OrThrow([&] { return AllocateAligned(size, a); }); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace hb::test {

AllocationCounter::AllocationCounter() : m_Start(t_Allocations) { ++t_Counting; }

AllocationCounter::~AllocationCounter() { --t_Counting; }

uint64_t AllocationCounter::Count() const noexcept { return t_Allocations - m_Start; }

}  // namespace hb::test

#pragma once
// Memory for objects of one type that come and go all the time (event entries, effect
// components on pooled enemies), kept per thread: a freed block waits for the next object
// instead of going back to the heap. When none is spare, a batch of half as many again as
// the thread has made so far is made at once, so a count that keeps meeting new highs
// meets the heap less and less often, and a warm battle not at all.
//
// Any thread may hand a block back, whichever thread made it. The spare blocks go back to
// the heap when their thread ends; a block handed back after that goes straight there, so
// objects with static lifetime may still use the store while the program shuts down.
#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace hb {

template <typename T>
class SpareBlocks {
public:
    // Uninitialised memory for one T.
    [[nodiscard]] static void* Take() {
        if (t_Gone) return ::operator new(sizeof(T));
        Store& store = Local();
        if (!store.free) store.Make(std::max(k_FirstBatch, store.made / 2));
        Link* block = store.free;
        store.free = block->next;
        --store.spare;
        return block;
    }

    // Memory from Take, its object already destroyed.
    static void Give(void* block) noexcept {
        if (!block) return;
        if (t_Gone) {
            ::operator delete(block);
            return;
        }
        Store& store = Local();
        store.free = ::new (block) Link{store.free};
        ++store.spare;
    }

    // Spare blocks on this thread: the takes that will not ask the heap.
    [[nodiscard]] static size_t SpareCount() noexcept { return t_Gone ? 0 : Local().spare; }

private:
    struct Link {
        Link* next;
    };
    static_assert(sizeof(T) >= sizeof(Link) && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    struct Store {
        Link* free = nullptr;
        size_t spare = 0;
        size_t made = 0;

        void Make(size_t count) {
            for (size_t i = 0; i < count; ++i) {
                free = ::new (::operator new(sizeof(T))) Link{free};
                ++spare;
                ++made;
            }
        }
        ~Store() {
            while (free) ::operator delete(std::exchange(free, free->next));
            t_Gone = true;
        }
    };

    static Store& Local() noexcept {
        thread_local Store store;
        return store;
    }

    static constexpr size_t k_FirstBatch = 16;
    // Trivially destroyed, so still readable after the thread's store has gone.
    static inline thread_local bool t_Gone = false;
};

}  // namespace hb

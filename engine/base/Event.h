#pragma once
// Code events: ordered callback lists raised synchronously.
//
// Raising walks the entries present when the raise began. A callback that subscribes
// during a raise is first called by the next raise; one that is unsubscribed during a
// raise is skipped from then on, so a handler may safely remove itself or a neighbour
// (for example one whose object it has just destroyed). Removed entries are erased
// once the outermost raise has finished, so nothing is freed under the walk.
//
// A member subscription of an engine object (a component, a scene object, a data asset)
// remembers the object's handle: once the object is destroyed the subscription is inert,
// and the next raise drops it without calling it, so a subscriber that dies without
// unsubscribing is never called through freed memory. Until that raise it still counts
// in `SubscriberCount`.
//
// Entries live in their own blocks, so a raise calls them in place: a raise of an event
// whose subscribers do not change allocates nothing, and an unsubscribed entry's block is
// kept for the next subscription, so subscribing again to a warm event allocates nothing
// either (a lambda too large for the callback's own storage still does).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Object.h"

namespace hb {

using EventToken = uint64_t;

template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(std::function<void(Args...)> callback) {
        Entry& entry = Add();
        entry.callback = std::move(callback);
        return entry.token;
    }

    // Subscribes a member function; the same (object, method) pair can be unsubscribed later.
    template <typename T>
    EventToken Subscribe(T* target, void (T::*method)(Args...)) {
        Entry& entry = Add();
        entry.target = target;
        entry.method = MethodKey(method);
        entry.invoke = &InvokeMember<T>;
        entry.handle = HandleOf(target);
        return entry.token;
    }

    void Unsubscribe(EventToken token) {
        for (auto& entry : m_Entries) {
            if (!entry->removed && entry->token == token) {
                Remove(*entry);
                return;
            }
        }
    }

    // Removes the most recent subscription of this (object, method) pair, if any.
    template <typename T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        const Key key = MethodKey(method);
        const ObjectHandle handle = HandleOf(target);
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
            Entry& entry = **it;
            if (!entry.removed && entry.target == target && entry.method == key && entry.handle == handle) {
                Remove(entry);
                return;
            }
        }
    }

    void Raise(Args... args) {
        ++m_RaiseDepth;
        const size_t count = m_Entries.size();
        try {
            for (size_t i = 0; i < count; ++i) {
                Entry& entry = *m_Entries[i];
                if (entry.removed) continue;
                if (entry.invoke) {
                    if (entry.handle.generation != 0 && !Object::IsAlive(entry.handle)) {
                        Remove(entry);
                        continue;
                    }
                    entry.invoke(entry.target, entry.method, args...);
                } else {
                    entry.callback(args...);
                }
            }
        } catch (...) {
            EndRaise();
            throw;
        }
        EndRaise();
    }

    void operator()(Args... args) { Raise(args...); }

    [[nodiscard]] bool HasSubscribers() const noexcept { return m_Live > 0; }
    [[nodiscard]] int SubscriberCount() const noexcept { return m_Live; }

    void Clear() {
        for (auto& entry : m_Entries) entry->removed = true;
        m_Removed += static_cast<size_t>(m_Live);
        m_Live = 0;
        if (m_RaiseDepth == 0) Compact();
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        EventToken token = 0;
        std::function<void(Args...)> callback;
        // Member subscriptions: the object, its method and the call that joins them.
        void* target = nullptr;
        Key method{};
        void (*invoke)(void* target, const Key& method, Args... args) = nullptr;
        ObjectHandle handle;  // set when the target is an engine object
        bool removed = false;
    };

    template <typename M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <typename T>
    static void InvokeMember(void* target, const Key& key, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, key.data(), sizeof(method));
        (static_cast<T*>(target)->*method)(args...);
    }

    template <typename T>
    static ObjectHandle HandleOf(const T* target) noexcept {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target ? target->Handle() : ObjectHandle{};
        } else if constexpr (std::is_polymorphic_v<T>) {
            const auto* object = dynamic_cast<const Object*>(target);
            return object ? object->Handle() : ObjectHandle{};
        } else {
            return {};
        }
    }

    Entry& Add() {
        // Room from the first subscriber on: the trackers of a pooled enemy (targetters,
        // missiles, slowers) come and go in changing numbers, and each new high would
        // otherwise grow both lists.
        if (m_Entries.capacity() == 0) {
            m_Entries.reserve(k_FirstRoom);
            m_Spare.reserve(k_FirstRoom);
        }
        if (m_Spare.empty()) {
            m_Entries.push_back(std::make_unique<Entry>());
        } else {
            m_Entries.push_back(std::move(m_Spare.back()));
            m_Spare.pop_back();
        }
        Entry& entry = *m_Entries.back();
        entry.token = ++m_NextToken;
        ++m_Live;
        return entry;
    }

    void Remove(Entry& entry) {
        entry.removed = true;
        --m_Live;
        ++m_Removed;
        if (m_RaiseDepth == 0) Compact();
    }

    void EndRaise() {
        if (--m_RaiseDepth == 0) Compact();
    }

    // Removed entries are kept, emptied, for the next subscriptions: pooled objects and
    // the trackers that follow them subscribe and unsubscribe every life, and a warm event
    // then allocates nothing for it.
    void Compact() {
        if (m_Removed == 0) return;
        size_t kept = 0;
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i]->removed) {
                *m_Entries[i] = Entry{};
                m_Spare.push_back(std::move(m_Entries[i]));
            } else if (kept++ != i) {
                m_Entries[kept - 1] = std::move(m_Entries[i]);
            }
        }
        m_Entries.resize(kept);
        m_Removed = 0;
    }

    static constexpr size_t k_FirstRoom = 16;

    std::vector<std::unique_ptr<Entry>> m_Entries;
    std::vector<std::unique_ptr<Entry>> m_Spare;
    EventToken m_NextToken = 0;
    int m_RaiseDepth = 0;
    int m_Live = 0;
    size_t m_Removed = 0;  // marked entries still in the list
};

}  // namespace hb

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
// Entries live in their own blocks, so a raise calls them in place, and a raise of an
// event whose subscribers do not change allocates nothing. The blocks of unsubscribed
// entries are spare for any event of the same kind (SpareBlocks), so a pooled enemy's
// event that meets more trackers than it ever had takes a block another event gave back:
// subscribing in a warm battle allocates nothing either (a lambda too large for the
// callback's own storage still does).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>

#include "engine/base/Object.h"
#include "engine/base/SpareBlocks.h"

namespace hb {

using EventToken = uint64_t;

template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        while (m_Head) Release(*m_Head);
    }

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
        for (Entry* entry = m_Head; entry; entry = entry->next) {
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
        for (Entry* entry = m_Tail; entry; entry = entry->previous) {
            if (!entry->removed && entry->target == target && entry->method == key && entry->handle == handle) {
                Remove(*entry);
                return;
            }
        }
    }

    void Raise(Args... args) {
        // Entries are unlinked only once the outermost raise is over, so the walk reaches
        // `last` however the callbacks change the list; later ones are newer subscriptions.
        Entry* const last = m_Tail;
        if (!last) return;
        ++m_RaiseDepth;
        try {
            for (Entry* entry = m_Head;; entry = entry->next) {
                Call(*entry, args...);
                if (entry == last) break;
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
        for (Entry* entry = m_Head; entry; entry = entry->next) entry->removed = true;
        m_Removed += static_cast<size_t>(m_Live);
        m_Live = 0;
        if (m_RaiseDepth == 0) Compact();
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        Entry* previous = nullptr;
        Entry* next = nullptr;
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

    using Blocks = SpareBlocks<Entry>;

    void Call(Entry& entry, Args... args) {
        if (entry.removed) return;
        if (!entry.invoke) {
            entry.callback(args...);
        } else if (entry.handle.generation != 0 && !Object::IsAlive(entry.handle)) {
            Remove(entry);
        } else {
            entry.invoke(entry.target, entry.method, args...);
        }
    }

    Entry& Add() {
        Entry* entry = ::new (Blocks::Take()) Entry{};
        entry->token = ++m_NextToken;
        entry->previous = m_Tail;
        (m_Tail ? m_Tail->next : m_Head) = entry;
        m_Tail = entry;
        ++m_Live;
        return *entry;
    }

    void Remove(Entry& entry) {
        entry.removed = true;
        --m_Live;
        if (m_RaiseDepth == 0) Release(entry);
        else ++m_Removed;
    }

    void EndRaise() {
        if (--m_RaiseDepth == 0) Compact();
    }

    // Unlinks the entry and gives its block back.
    void Release(Entry& entry) noexcept {
        (entry.previous ? entry.previous->next : m_Head) = entry.next;
        (entry.next ? entry.next->previous : m_Tail) = entry.previous;
        entry.~Entry();
        Blocks::Give(&entry);
    }

    // Releases the entries removed while a raise was walking the list.
    void Compact() noexcept {
        if (m_Removed == 0) return;
        for (Entry* entry = m_Head; entry;) {
            Entry* following = entry->next;
            if (entry->removed) Release(*entry);
            entry = following;
        }
        m_Removed = 0;
    }

    Entry* m_Head = nullptr;  // oldest subscription first
    Entry* m_Tail = nullptr;
    EventToken m_NextToken = 0;
    int m_RaiseDepth = 0;
    int m_Live = 0;
    size_t m_Removed = 0;  // removed entries still linked
};

}  // namespace hb

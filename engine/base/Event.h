#pragma once
// Code events: ordered callback lists raised synchronously.
//
// Raising walks the entries present when the raise began. A callback that subscribes
// during a raise is first called by the next raise; one that is unsubscribed during a
// raise is skipped from then on, so a handler may safely remove itself or a neighbour
// (for example one whose object it has just destroyed). Removed entries are erased
// once the outermost raise has finished, so nothing is reallocated under the walk.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace hb {

using EventToken = uint64_t;

template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(std::function<void(Args...)> callback) {
        Entry entry;
        entry.token = ++m_NextToken;
        entry.callback = std::move(callback);
        m_Entries.push_back(std::move(entry));
        ++m_Live;
        return m_Entries.back().token;
    }

    // Subscribes a member function; the same (object, method) pair can be unsubscribed later.
    template <typename T>
    EventToken Subscribe(T* target, void (T::*method)(Args...)) {
        EventToken token = Subscribe([target, method](Args... args) { (target->*method)(args...); });
        Entry& entry = m_Entries.back();
        entry.target = target;
        entry.method = MethodKey(method);
        return token;
    }

    void Unsubscribe(EventToken token) {
        for (auto& entry : m_Entries) {
            if (!entry.removed && entry.token == token) {
                Remove(entry);
                return;
            }
        }
    }

    // Removes the most recent subscription of this (object, method) pair, if any.
    template <typename T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        auto key = MethodKey(method);
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
            if (!it->removed && it->target == target && it->method == key) {
                Remove(*it);
                return;
            }
        }
    }

    void Raise(Args... args) {
        ++m_RaiseDepth;
        const size_t count = m_Entries.size();
        try {
            for (size_t i = 0; i < count; ++i) {
                if (m_Entries[i].removed) continue;
                // Copy: the callback may unsubscribe itself while it runs.
                auto callback = m_Entries[i].callback;
                callback(args...);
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
        for (auto& entry : m_Entries)
            if (!entry.removed) Remove(entry);
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        EventToken token = 0;
        std::function<void(Args...)> callback;
        const void* target = nullptr;
        Key method{};
        bool removed = false;
    };

    template <typename M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Remove(Entry& entry) {
        entry.removed = true;
        --m_Live;
        if (m_RaiseDepth == 0) Compact();
    }

    void EndRaise() {
        if (--m_RaiseDepth == 0) Compact();
    }

    void Compact() {
        std::erase_if(m_Entries, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> m_Entries;
    EventToken m_NextToken = 0;
    int m_RaiseDepth = 0;
    int m_Live = 0;
};

}  // namespace hb

#pragma once
// A pool keeps every item it ever made and a stack of the free ones, so objects that come
// and go many times a second are recycled instead of made again. Items are handles (a
// component pointer, a shared pointer, a small value) compared by identity; a count per
// item keeps Contains and Return constant time whatever the pool's size.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Object.h"

namespace hb {

namespace detail {
// The text form of an item in messages.
template <typename T>
std::string PoolItemText(const T& item) {
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return item ? item->ToString() : std::string("null");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(item);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(item);
    } else {
        return ShortTypeName(typeid(T));
    }
}
}  // namespace detail

template <typename T>
class Pool {
public:
    using Factory = std::function<T()>;
    using Action = std::function<void(T&)>;

    // An absent factory is an argument-null error naming "factory".
    Pool(Factory factory, Action reset, int initialCapacity) : m_Factory(std::move(factory)), m_Reset(std::move(reset)) {
        if (!m_Factory) throw ArgumentNullError("factory");
        if (initialCapacity > 0) Grow(initialCapacity);
    }
    explicit Pool(Factory factory) : Pool(std::move(factory), nullptr, 0) {}
    Pool(Factory factory, int initialCapacity) : Pool(std::move(factory), nullptr, initialCapacity) {}
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The most recently returned or made item, after the pool's own reset.
    virtual T Get() { return Get(m_Reset); }
    // Grows by exactly one item when none is free.
    virtual T Get(const Action& resetOverride) {
        if (m_Available.empty()) Grow(1);
        if (m_Available.empty()) throw InvalidOperationError("Failed to grow pool");
        T item = std::move(m_Available.back());
        m_Available.pop_back();
        --m_AvailableCounts.back()->available;
        m_AvailableCounts.pop_back();
        if (resetOverride) resetOverride(item);
        return item;
    }
    // Made by this pool, whether handed out or not.
    [[nodiscard]] virtual bool Contains(const T& pooledItem) const {
        const auto it = m_Counts.find(pooledItem);
        return it != m_Counts.end() && it->second.made > 0;
    }
    // A foreign or already returned item is an invalid-operation error; the pool is unchanged.
    virtual void Return(const T& pooledItem) {
        const auto it = m_Counts.find(pooledItem);
        if (it != m_Counts.end() && it->second.made > 0 && it->second.available == 0) {
            m_Returning = {pooledItem, &it->second};
            ReturnToPoolInternal(pooledItem);
            return;
        }
        throw InvalidOperationError("Trying to return an item to a pool that does not contain it: " +
                                    detail::PoolItemText(pooledItem) + ", " + ToString());
    }
    virtual void ReturnAll() { ReturnAll(nullptr); }
    // Every handed-out item, in creation order, gets `preReturn` and goes back.
    virtual void ReturnAll(const Action& preReturn) {
        for (size_t i = 0; i < m_All.size(); ++i) {
            T item = m_All[i];
            if (IsAvailable(item)) continue;
            if (preReturn) preReturn(item);
            ReturnToPoolInternal(item);
        }
    }

    void Grow(int amount) {
        for (int i = 0; i < amount; ++i) AddNewElement();
    }

    [[nodiscard]] const std::vector<T>& AllItems() const noexcept { return m_All; }
    [[nodiscard]] const std::vector<T>& AvailableItems() const noexcept { return m_Available; }
    // The pool's text form in messages: its type.
    [[nodiscard]] std::string ToString() const { return ShortTypeName(typeid(*this)); }

protected:
    virtual void ReturnToPoolInternal(const T& element) {
        // Return has just found the item's counts; a return made from inside a subclass's
        // part of this call (an object switched off returning another) finds its own.
        Counts& counts = m_Returning.counts && m_Returning.item == element ? *m_Returning.counts : m_Counts[element];
        m_Returning = {};
        m_Available.push_back(element);
        m_AvailableCounts.push_back(&counts);
        ++counts.available;
    }
    virtual T AddNewElement() {
        T item = m_Factory();
        m_All.push_back(item);
        // Room for every item at once, so handing items back never grows the free list.
        if (m_Available.capacity() < m_All.capacity()) {
            m_Available.reserve(m_All.capacity());
            m_AvailableCounts.reserve(m_All.capacity());
        }
        m_Available.push_back(item);
        Counts& counts = m_Counts[item];
        m_AvailableCounts.push_back(&counts);
        ++counts.made;
        ++counts.available;
        return item;
    }
    [[nodiscard]] static T DummyFactory() { return T{}; }

    [[nodiscard]] bool IsAvailable(const T& item) const {
        const auto it = m_Counts.find(item);
        return it != m_Counts.end() && it->second.available > 0;
    }

    Factory m_Factory;
    Action m_Reset;
    std::vector<T> m_Available;  // the end is the top of the stack
    std::vector<T> m_All;        // creation order; never shrinks

private:
    // How often an item appears in each list (a factory may hand out one item twice).
    struct Counts {
        int made = 0;
        int available = 0;
    };
    // Keyed by item; its entries never move, so the free list holds each one's counts
    // beside the item and a Get looks nothing up.
    std::unordered_map<T, Counts> m_Counts;
    std::vector<Counts*> m_AvailableCounts;  // beside m_Available, entry for entry
    struct Returning {
        T item{};
        Counts* counts = nullptr;
    } m_Returning;
};

}  // namespace hb

#pragma once
// A weak handle to an engine object: reads as empty once its target is destroyed.
// Kept across frames in place of raw pointers.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/base/Object.h"

namespace hb {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        m_Ptr = target;
        m_Handle = {};
        if (!target) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (object) m_Handle = object->Handle();
        else m_Ptr = nullptr;
    }

    // The target, or nullptr once it has been destroyed.
    [[nodiscard]] T* Get() const noexcept { return Object::IsAlive(m_Handle) ? m_Ptr : nullptr; }
    // The target pointer without the liveness test; for identity comparisons only.
    [[nodiscard]] T* Unchecked() const noexcept { return m_Ptr; }
    [[nodiscard]] ObjectHandle Handle() const noexcept { return m_Handle; }
    [[nodiscard]] bool IsSet() const noexcept { return m_Handle.generation != 0; }

    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    template <typename U>
    bool operator==(const Ref<U>& other) const noexcept {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const noexcept { return Get() == other; }
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

private:
    T* m_Ptr = nullptr;
    ObjectHandle m_Handle;
};

}  // namespace hb

template <typename T>
struct std::hash<hb::Ref<T>> {
    size_t operator()(const hb::Ref<T>& ref) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(ref.Handle().index) << 32) | ref.Handle().generation);
    }
};

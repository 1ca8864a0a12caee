#pragma once
// Authored values of a family of classes chosen by name: a field that holds one of the
// registered subclasses of `Base`, written as {"type": "FadeTrack", "fields": {...}}.
// Animator state behaviours and timeline tracks, clips and behaviours are such families;
// game code adds members without the engine knowing them. The field codec is in
// PolymorphicField.h; this header is light enough for the families' own headers.
//
// The members are plain classes, not engine objects: content being checked on a loading
// thread makes scratch values of them, which must not touch the engine's object table.
// A member derives from `Base` alone (single inheritance), so its registered fields and its
// bases' fields all read through the same address. It registers with
//
//   HB_REGISTER_KIND(TrackClip, FadeClip) {
//       type.Base<TrackClip>();
//       type.Field("colour", &FadeClip::colour);
//   }
//
// which records how to make it and opens its ordinary registration block (the .cpp
// includes PolymorphicField.h).
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace hb {

class CopyContext;

namespace detail {
// Copies the registered fields of an object of the registered type `type`; without a
// context, references are kept as they are.
void CopyKindFields(const std::type_info& type, const void* from, void* to, CopyContext* ctx);
}  // namespace detail

template <typename Base>
class KindFactory {
public:
    using Make = std::unique_ptr<Base> (*)();
    // Filled by static registrations before main; only read afterwards.
    static std::unordered_map<std::type_index, Make>& Table() {
        static std::unordered_map<std::type_index, Make> table;
        return table;
    }
    [[nodiscard]] static std::unique_ptr<Base> Create(const std::type_info& type) {
        auto it = Table().find(std::type_index(type));
        return it == Table().end() ? nullptr : it->second();
    }
    [[nodiscard]] static bool CanCreate(const std::type_info& type) {
        return Table().count(std::type_index(type)) != 0;
    }
};

template <typename Base, typename T>
struct KindRegistrar {
    static_assert(std::is_base_of_v<Base, T> && !std::is_abstract_v<T>);
    KindRegistrar() {
        KindFactory<Base>::Table()[std::type_index(typeid(T))] = +[]() -> std::unique_ptr<Base> {
            return std::make_unique<T>();
        };
    }
};

// Needs engine/content/TypeRegistry.h where it is used.
#define HB_REGISTER_KIND(BaseT, T)                                                 \
    static const ::hb::KindRegistrar<BaseT, T> HB_CONCAT(s_Kind_, __LINE__){};     \
    HB_REGISTER(T)

// Owns one member of the family (or nothing). Copies are deep: a copy made through the
// content copier remaps references like any other field.
template <typename Base>
class Polymorphic {
public:
    Polymorphic() = default;
    explicit Polymorphic(std::unique_ptr<Base> value) : m_Value(std::move(value)) {}
    Polymorphic(const Polymorphic& other) { CopyFrom(other, nullptr); }
    Polymorphic& operator=(const Polymorphic& other) {
        if (this != &other) CopyFrom(other, nullptr);
        return *this;
    }
    Polymorphic(Polymorphic&&) noexcept = default;
    Polymorphic& operator=(Polymorphic&&) noexcept = default;

    [[nodiscard]] Base* Get() const noexcept { return m_Value.get(); }
    Base* operator->() const noexcept { return m_Value.get(); }
    Base& operator*() const noexcept { return *m_Value; }
    explicit operator bool() const noexcept { return m_Value != nullptr; }
    void Reset(std::unique_ptr<Base> value = nullptr) { m_Value = std::move(value); }

    // Replaces this value with a copy of `other`, of the same most-derived type.
    void CopyFrom(const Polymorphic& other, CopyContext* ctx) {
        m_Value.reset();
        if (!other.m_Value) return;
        const std::type_info& type = typeid(*other.m_Value);
        m_Value = KindFactory<Base>::Create(type);
        if (m_Value)
            detail::CopyKindFields(type, dynamic_cast<const void*>(other.m_Value.get()), dynamic_cast<void*>(m_Value.get()),
                                   ctx);
    }

private:
    std::unique_ptr<Base> m_Value;
};

}  // namespace hb

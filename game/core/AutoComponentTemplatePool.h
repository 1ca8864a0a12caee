#pragma once
// A component pool whose items are copies of one template object.
#include "engine/base/Errors.h"
#include "engine/content/Copy.h"
#include "game/core/ComponentPool.h"

namespace hb {

template <typename T>
class AutoComponentTemplatePool : public ComponentPool<T> {
    using Base = ComponentPool<T>;

public:
    using typename Base::Action;

    // The factory is replaced before the first growth, so even the first items are copies.
    AutoComponentTemplatePool(T& templateComponent, Action initialize, Action reset, int initialCapacity)
        : Base(&Base::DummyFactory, std::move(reset), 0), m_Template(&templateComponent), m_Initialize(std::move(initialize)) {
        this->m_Factory = [this] { return MakeCopy(); };
        if (initialCapacity >= 1) this->Grow(initialCapacity);
    }
    explicit AutoComponentTemplatePool(T& templateComponent) : AutoComponentTemplatePool(templateComponent, nullptr, nullptr, 0) {}
    AutoComponentTemplatePool(T& templateComponent, Action initialize)
        : AutoComponentTemplatePool(templateComponent, std::move(initialize), nullptr, 0) {}
    AutoComponentTemplatePool(T& templateComponent, Action initialize, Action reset)
        : AutoComponentTemplatePool(templateComponent, std::move(initialize), std::move(reset), 0) {}
    AutoComponentTemplatePool(T& templateComponent, int initialCapacity)
        : AutoComponentTemplatePool(templateComponent, nullptr, nullptr, initialCapacity) {}

    // The template; empty once it has been destroyed.
    [[nodiscard]] T* Template() const noexcept { return m_Template.Get(); }

private:
    T* MakeCopy() {
        T* source = m_Template.Get();
        if (!source) throw InvalidOperationError("The template of " + this->ToString() + " has been destroyed");
        T* copy = &CopyOf(*source);
        if (m_Initialize) m_Initialize(copy);
        return copy;
    }

    const Ref<T> m_Template;
    Action m_Initialize;
};

}  // namespace hb

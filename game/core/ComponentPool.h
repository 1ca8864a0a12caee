#pragma once
// A pool of components whose objects wait switched off while free: on when handed out,
// off again when returned.
#include <type_traits>

#include "engine/base/SceneObject.h"
#include "game/core/Pool.h"

namespace hb {

template <typename T>
    requires std::is_base_of_v<Component, T>
class ComponentPool : public Pool<T*> {
    using Base = Pool<T*>;

public:
    using typename Base::Action;
    using typename Base::Factory;

    // The base would grow with its own AddNewElement while it is being built; growing
    // here instead makes the first items wait switched off like every later one.
    ComponentPool(Factory factory, Action reset, int initialCapacity) : Base(std::move(factory), std::move(reset), 0) {
        if (initialCapacity > 0) this->Grow(initialCapacity);
    }
    explicit ComponentPool(Factory factory) : ComponentPool(std::move(factory), nullptr, 0) {}
    ComponentPool(Factory factory, int initialCapacity) : ComponentPool(std::move(factory), nullptr, initialCapacity) {}

    using Base::Get;
    // The reset runs while the object is still off.
    T* Get(const Action& resetOverride) override {
        T* item = Base::Get(resetOverride);
        if (item) item->Owner().SetActive(true);
        return item;
    }

protected:
    void ReturnToPoolInternal(T* const& element) override {
        if (element) element->Owner().SetActive(false);
        Base::ReturnToPoolInternal(element);
    }
    T* AddNewElement() override {
        T* item = Base::AddNewElement();
        if (item) item->Owner().SetActive(false);
        return item;
    }
};

}  // namespace hb

#pragma once
// Everything the engine can name and destroy: scene objects, components, data assets.
// Liveness lives in a slot table with generation counters, so a stale `Ref` reads as
// empty instead of following a freed pointer.
#include <cstdint>
#include <string>
#include <typeinfo>

namespace hb {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    explicit Object(std::string objectName = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    [[nodiscard]] int GetInstanceId() const noexcept { return m_InstanceId; }
    [[nodiscard]] ObjectHandle Handle() const noexcept { return m_Handle; }
    // False from the moment the engine destroys the object, before its destruction step.
    [[nodiscard]] bool IsAlive() const noexcept { return IsAlive(m_Handle); }
    // The text form used in messages: "name (Type)".
    [[nodiscard]] virtual std::string ToString() const;
    [[nodiscard]] std::string TypeName() const;

    // Looks up a handle; nullptr once the object it named has been destroyed.
    static Object* Resolve(ObjectHandle handle) noexcept;
    static bool IsAlive(ObjectHandle handle) noexcept { return Resolve(handle) != nullptr; }

protected:
    // Ends liveness now; every Ref to this object reads empty from here on.
    void MarkDestroyed() noexcept;

private:
    ObjectHandle m_Handle;
    int m_InstanceId;
};

namespace object_detail {

struct Slot {
    uint32_t generation = 1;  // never 0, so a handle of generation 0 matches no slot
    Object* object = nullptr;
};

// The slot table as lookups read it, kept in step with the table whenever it grows. It is
// constant-initialised, so it reads as empty before the first object is made, and the table
// behind it is never freed, so objects with static lifetime may still be looked up and
// destroyed at exit.
struct SlotView {
    const Slot* slots = nullptr;
    uint32_t count = 0;
};
extern constinit SlotView g_Slots;

}  // namespace object_detail

inline Object* Object::Resolve(ObjectHandle handle) noexcept {
    const object_detail::SlotView view = object_detail::g_Slots;
    if (handle.index >= view.count) return nullptr;
    const object_detail::Slot& slot = view.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

// The short, namespace-free type name of a polymorphic object ("Poolable", "Transform").
std::string ShortTypeName(const std::type_info& info);

// True when `object` is set and alive; the engine-wide liveness test.
inline bool IsAlive(const Object* object) noexcept { return object && object->IsAlive(); }

}  // namespace hb

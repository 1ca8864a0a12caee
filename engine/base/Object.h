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
    [[nodiscard]] bool IsAlive() const noexcept;
    // The text form used in messages: "name (Type)".
    [[nodiscard]] virtual std::string ToString() const;
    [[nodiscard]] std::string TypeName() const;

    // Looks up a handle; nullptr once the object it named has been destroyed.
    static Object* Resolve(ObjectHandle handle) noexcept;
    static bool IsAlive(ObjectHandle handle) noexcept;

protected:
    // Ends liveness now; every Ref to this object reads empty from here on.
    void MarkDestroyed() noexcept;

private:
    ObjectHandle m_Handle;
    int m_InstanceId;
};

// The short, namespace-free type name of a polymorphic object ("Poolable", "Transform").
std::string ShortTypeName(const std::type_info& info);

// True when `object` is set and alive; the engine-wide liveness test.
inline bool IsAlive(const Object* object) noexcept { return object && object->IsAlive(); }

}  // namespace hb

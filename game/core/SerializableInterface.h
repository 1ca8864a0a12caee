#pragma once
// A designer-set reference to any engine object, used through an interface it implements.
#include <string>

#include "engine/base/Errors.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

// Marker for interfaces that can be referenced this way.
class ISerializableInterface {
public:
    virtual ~ISerializableInterface() = default;
};

class SerializableInterfaceBase {
public:
    virtual ~SerializableInterfaceBase() = default;
    Ref<Object> objectReference;
};

template <typename T>
class SerializableInterface : public SerializableInterfaceBase {
public:
    // Casts the referenced object on first use and keeps the answer; empty when nothing
    // is referenced. An object that does not implement T is an error.
    T* GetInterface() {
        if (!m_InterfaceReference) {
            Object* o = objectReference.Get();
            if (o) {
                T* cast = dynamic_cast<T*>(o);
                if (!cast) throw InvalidOperationError("'" + o->ToString() + "' does not implement the expected interface");
                m_InterfaceReference = cast;
                m_Source = o;
            }
        }
        // The cached interface goes with the object it came from.
        return m_Source ? m_InterfaceReference : nullptr;
    }

private:
    T* m_InterfaceReference = nullptr;
    Ref<Object> m_Source;
};

namespace detail {
// {"objectReference": reference}, or the reference alone.
void ReadInterfaceReference(Ref<Object>& out, const Json& v, ReadContext& ctx);
void WriteInterfaceReference(const Ref<Object>& reference, Json& out);
}  // namespace detail

template <typename T>
struct FieldCodec<SerializableInterface<T>> {
    static void Read(SerializableInterface<T>& out, const Json& v, ReadContext& ctx) {
        detail::ReadInterfaceReference(out.objectReference, v, ctx);
    }
    static void Write(const SerializableInterface<T>& v, Json& out) {
        detail::WriteInterfaceReference(v.objectReference, out);
    }
    static void Copy(const SerializableInterface<T>& from, SerializableInterface<T>& to, CopyContext& ctx) {
        to.objectReference = ctx.Remap(from.objectReference.Get());
    }
    static constexpr const char* kKind = "interface reference";
};

}  // namespace hb

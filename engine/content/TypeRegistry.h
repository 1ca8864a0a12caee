#pragma once
// The type registry: every component, data asset and embedded record that content files
// may name registers its name, base classes, authored fields and the operations that
// wired events may call, in one short block next to its class:
//
//   // in Poolable.h, inside the class:   HB_REFLECT(Poolable)
//   // in Poolable.cpp:
//   HB_REGISTER(Poolable) {
//       type.Base<Component>();
//       type.Field("initialPoolCapacity", &Poolable::initialPoolCapacity);
//       type.Method("Repool", &Poolable::Repool);
//   }
//
// A field's C++ type decides its JSON form through `FieldCodec<T>` (FieldCodecs.h);
// facilities add codecs for their own value types by specialising it (see
// docs/CONTENT.md).
//
// Registering a type does not need the JSON library: the registration keeps type-erased
// read, write and copy functions per field, and every codec reaches JSON values through
// the out-of-line functions of FieldCodecs.cpp. Only `.cpp` files that read or write
// documents themselves include <nlohmann/json.hpp>. Class headers include
// `engine/content/Reflect.h` (HB_REFLECT, `Json` declared, the codec template to
// specialise).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/content/ContentChecks.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldCodecs.h"
#include "engine/content/Reflect.h"

namespace hb {

enum class TypeKind { Component, DataAsset, Record };

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(void*, const Json&, ReadContext&)> read;
    // Reads the value into a scratch value of the field's type, only to check it; absent
    // for field types that cannot be made without an instance.
    std::function<void(const Json&, ReadContext&)> validate;
    std::function<void(const void*, Json&)> write;
    std::function<void(const void*, void*, CopyContext&)> copy;
};

// An operation that a wired event may call, with at most one constant argument.
struct MethodInfo {
    std::string name;
    std::string argumentKind;  // "" for none, else a codec kind ("int", "float", "string", ...)
    std::function<void(Object&, const Json&, ReadContext*)> invoke;
    // Checks a constant argument without calling anything; absent when there is none.
    std::function<void(const Json&, ReadContext&)> validateArgument;
    bool checksArgument = false;  // validateArgument also runs a rule of the type's own (CheckArgument)
};

// A rule of a component or data asset about its authored values as a whole (see
// TypeBuilder::Check).
using TypeCheck = std::function<void(const Object&, ContentCheckReport&)>;

class TypeInfo {
public:
    std::string name;
    TypeKind kind = TypeKind::Record;
    const std::type_info* cppType = nullptr;
    std::vector<std::string> bases;  // direct bases, by registered name
    std::vector<FieldInfo> fields;   // own fields, in registration order
    std::vector<MethodInfo> methods;
    std::vector<TypeCheck> checks;  // own rules; a base's rules are the base's
    std::function<std::unique_ptr<Object>()> create;  // components and data assets
    // Converts a pointer to the registered type's object into the record/instance address.
    std::function<void*(Object*)> fromObject;

    // Own and inherited fields, bases first.
    [[nodiscard]] std::vector<const FieldInfo*> AllFields() const;
    [[nodiscard]] const FieldInfo* FindField(const std::string& fieldName) const;
    [[nodiscard]] const MethodInfo* FindMethod(const std::string& methodName) const;
    [[nodiscard]] bool IsA(const std::string& typeName) const;
    // Runs the rules of the type and of its bases, bases first, on an object of the type.
    void RunChecks(const Object& object, ContentCheckReport& report) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    TypeInfo& Add(std::string name, const std::type_info& type);
    [[nodiscard]] const TypeInfo* Find(const std::string& name) const;
    [[nodiscard]] const TypeInfo* Find(const std::type_info& type) const;
    // The registered type of a live object (its most derived registered class).
    [[nodiscard]] const TypeInfo* TypeOf(const Object& object) const;
    [[nodiscard]] std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> m_ByName;
    std::unordered_map<std::type_index, TypeInfo*> m_ByType;
};

// The field hints of TypeBuilder, out of line: they wrap a field's read and validate.
FieldInfo& LastFieldOf(TypeInfo& info);  // throws when no field is registered yet
void RefuseBelow(FieldInfo& field, double minimum);
void TellNamedScene(FieldInfo& field);
MethodInfo& LastMethodOf(TypeInfo& info);  // throws when no method is registered yet
// `check` reads the argument again (it read cleanly) and answers why it is refused, or nothing.
void AddArgumentCheck(MethodInfo& method, std::function<std::string(const Json&, ReadContext&)> check);

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_Info(info) {}

    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        m_Info.bases.push_back(BaseName<B>());
        return *this;
    }

    template <typename M>
    TypeBuilder& Field(const char* fieldName, M T::*member) {
        FieldInfo f;
        f.name = fieldName;
        f.kind = FieldCodec<M>::kKind;
        f.read = [member](void* o, const Json& v, ReadContext& ctx) {
            FieldCodec<M>::Read(static_cast<T*>(o)->*member, v, ctx);
        };
        f.write = [member](const void* o, Json& out) { FieldCodec<M>::Write(static_cast<const T*>(o)->*member, out); };
        f.copy = [member](const void* from, void* to, CopyContext& ctx) {
            FieldCodec<M>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, ctx);
        };
        if constexpr (std::is_default_constructible_v<M>) {
            f.validate = [](const Json& v, ReadContext& ctx) {
                M scratch{};
                FieldCodec<M>::Read(scratch, v, ctx);
            };
        }
        m_Info.fields.push_back(std::move(f));
        return *this;
    }

    // The field just registered refuses numbers below `minimum` (prices, costs).
    TypeBuilder& AtLeast(double minimum) {
        RefuseBelow(LastFieldOf(m_Info), minimum);
        return *this;
    }

    // The field just registered (a string) names a scene: the validator checks that every
    // name it is given is in content/scenes.json, or marked there as not built yet.
    TypeBuilder& NamesScene() {
        TellNamedScene(LastFieldOf(m_Info));
        return *this;
    }

    // A rule about the type's authored values as a whole, such as ranges that together
    // keep a build within bounds. The loader runs it once an object's fields are read and
    // refuses the load when it reports a problem; the validator, which loads the same way,
    // reports it with file, object and field. The one place for a rule that authored data
    // must keep: code that builds from the values calls the same function.
    TypeBuilder& Check(void (*check)(const T&, ContentCheckReport&)) {
        static_assert(std::is_base_of_v<Object, T>, "rules run on components and data assets");
        m_Info.checks.push_back(
            [check](const Object& o, ContentCheckReport& report) { check(dynamic_cast<const T&>(o), report); });
        return *this;
    }

    // A rule about the constant argument of the operation just registered: `check` answers
    // why a value is refused, or nothing. It runs wherever a wired call is checked (by the
    // loader, and so by the validator, and by AddCall), once the argument reads as a V.
    template <typename V>
    TypeBuilder& CheckArgument(std::string (*check)(const V&)) {
        AddArgumentCheck(LastMethodOf(m_Info), [check](const Json& argument, ReadContext& ctx) {
            V value{};
            FieldCodec<V>::Read(value, argument, ctx);
            return check(value);
        });
        return *this;
    }

    TypeBuilder& Method(const char* methodName, void (T::*fn)()) {
        m_Info.methods.push_back(MethodInfo{methodName, "", [fn](Object& o, const Json&, ReadContext*) {
                                                (dynamic_cast<T&>(o).*fn)();
                                            },
                                            nullptr});
        return *this;
    }
    template <typename A>
    TypeBuilder& Method(const char* methodName, void (T::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        m_Info.methods.push_back(MethodInfo{methodName, FieldCodec<V>::kKind,
                                            [fn](Object& o, const Json& arg, ReadContext* ctx) {
                                                V value{};
                                                if (ctx) FieldCodec<V>::Read(value, arg, *ctx);
                                                (dynamic_cast<T&>(o).*fn)(value);
                                            },
                                            [](const Json& arg, ReadContext& ctx) {
                                                V scratch{};
                                                FieldCodec<V>::Read(scratch, arg, ctx);
                                            }});
        return *this;
    }

private:
    template <typename B>
    static std::string BaseName() {
        if (const TypeInfo* b = TypeRegistry::Instance().Find(typeid(B))) return b->name;
        return ShortTypeName(typeid(B));
    }
    TypeInfo& m_Info;
};

template <typename T>
TypeKind KindOf() {
    if constexpr (std::is_base_of_v<Component, T>) return TypeKind::Component;
    else if constexpr (std::is_base_of_v<DataAsset, T>) return TypeKind::DataAsset;
    else return TypeKind::Record;
}

template <typename T>
struct TypeRegistrar {
    TypeRegistrar(const char* typeName, void (*registerFields)(TypeBuilder<T>&)) {
        TypeInfo& info = TypeRegistry::Instance().Add(typeName, typeid(T));
        info.kind = KindOf<T>();
        if constexpr ((std::is_base_of_v<Component, T> || std::is_base_of_v<DataAsset, T>) &&
                      std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Object>(new T()); };
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        }
        TypeBuilder<T> builder(info);
        registerFields(builder);
    }
};

// Opens the registration block of T; `type` is its TypeBuilder. Place it in T's .cpp file
// at namespace scope, inside namespace hb.
#define HB_REGISTER(T)                                                                              \
    template <>                                                                                     \
    struct TypeRegistration<T> {                                                                    \
        static void Register(TypeBuilder<T>& type);                                                 \
    };                                                                                              \
    static const TypeRegistrar<T> HB_CONCAT(s_Registrar_, __LINE__){#T, &TypeRegistration<T>::Register}; \
    void TypeRegistration<T>::Register([[maybe_unused]] TypeBuilder<T>& type)

#define HB_CONCAT_INNER(a, b) a##b
#define HB_CONCAT(a, b) HB_CONCAT_INNER(a, b)

}  // namespace hb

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
// A field's C++ type decides its JSON form through `FieldCodec<T>`; facilities add
// codecs for their own value types by specialising it (see docs/CONTENT.md).
//
// This header brings the whole JSON library: include it from `.cpp` files only. Class
// headers include `engine/content/Reflect.h` (HB_REFLECT, `Json` declared, the codec
// template to specialise).
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/SceneObject.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Reflect.h"

namespace hb {

// Joins text pieces; messages are built with it rather than with chains of operator+
// on temporaries, which GCC 12 at -O3 misreads as overlapping copies (-Wrestrict).
[[nodiscard]] std::string JoinText(std::initializer_list<std::string_view> parts);
// "prefix[index]": list positions in field paths.
[[nodiscard]] std::string IndexedName(std::string_view prefix, size_t index);

enum class TypeKind { Component, DataAsset, Record };

class TypeInfo;
const TypeInfo* FindTypeInfo(const std::type_info& type);

// Enumerations are authored by name.
template <typename E>
struct EnumNames {
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};
template <typename E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
    auto& table = EnumNames<E>::Table();
    table.clear();
    for (auto& [n, v] : names) table.emplace_back(n, v);
}

// Records embedded in components are read through their registered fields.
void ReadRecordFields(const TypeInfo& type, void* instance, const Json& value, ReadContext& ctx);
Json WriteRecordFields(const TypeInfo& type, const void* instance);
void CopyRecordFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx);

template <typename T, typename Enable>
struct FieldCodec {
    // Records: any registered type that is neither a component nor a data asset.
    static void Read(T& out, const Json& v, ReadContext& ctx) {
        const TypeInfo* info = FindTypeInfo(typeid(T));
        if (!info) return ctx.Error("no registered record type for this field");
        if (!v.is_object()) return ctx.Error("expected an object");
        ReadRecordFields(*info, &out, v, ctx);
    }
    static Json Write(const T& value) {
        const TypeInfo* info = FindTypeInfo(typeid(T));
        return info ? WriteRecordFields(*info, &value) : Json::object();
    }
    static void Copy(const T& from, T& to, CopyContext& ctx) {
        const TypeInfo* info = FindTypeInfo(typeid(T));
        if (info) CopyRecordFields(*info, &from, &to, ctx);
    }
    static constexpr const char* kKind = "record";
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const Json& v, ReadContext& ctx) {
        if (!v.is_boolean()) return ctx.Error("expected true or false");
        out = v.get<bool>();
    }
    static Json Write(bool v) { return v; }
    static void Copy(bool from, bool& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "bool";
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const Json& v, ReadContext& ctx) {
        if (!v.is_number_integer()) return ctx.Error("expected a whole number");
        // Compared as the library holds them (signed, or unsigned above the signed
        // range), so that no value is narrowed before its range is checked.
        bool inRange = false;
        if (v.is_number_unsigned()) {
            const auto n = v.get<uint64_t>();
            inRange = n <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        } else {
            const auto n = v.get<int64_t>();
            inRange = std::cmp_greater_equal(n, std::numeric_limits<T>::min()) &&
                      std::cmp_less_equal(n, std::numeric_limits<T>::max());
        }
        if (!inRange)
            return ctx.Error(JoinText({"number out of range (", std::to_string(+std::numeric_limits<T>::min()), " to ",
                                       std::to_string(+std::numeric_limits<T>::max()), ")"}));
        out = v.is_number_unsigned() ? static_cast<T>(v.get<uint64_t>()) : static_cast<T>(v.get<int64_t>());
    }
    static Json Write(T v) { return v; }
    static void Copy(T from, T& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "int";
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const Json& v, ReadContext& ctx) {
        if (!v.is_number()) return ctx.Error("expected a number");
        const double d = v.get<double>();
        // A double beyond a float's range would become an infinity.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Error("number out of range for a " + std::to_string(sizeof(T) * 8) + "-bit float");
        out = static_cast<T>(d);
    }
    static Json Write(T v) { return v; }
    static void Copy(T from, T& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "float";
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Json& v, ReadContext& ctx) {
        if (!v.is_string()) return ctx.Error("expected a string");
        out = v.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "string";
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const Json& v, ReadContext& ctx) {
        if (!v.is_string()) return ctx.Error("expected the name of an enumeration value");
        for (auto& [n, value] : EnumNames<E>::Table())
            if (n == v.get<std::string>()) {
                out = value;
                return;
            }
        ctx.Error("unknown enumeration value '" + v.get<std::string>() + "'");
    }
    static Json Write(E v) {
        for (auto& [n, value] : EnumNames<E>::Table())
            if (value == v) return n;
        return static_cast<int64_t>(v);
    }
    static void Copy(E from, E& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "enum";
};

namespace detail {
bool ReadFloats(const Json& v, float* out, size_t count, ReadContext& ctx);
}


#define HB_VECTOR_CODEC(Type, N, ...)                                                     \
    template <>                                                                          \
    struct FieldCodec<Type> {                                                            \
        static void Read(Type& out, const Json& v, ReadContext& ctx) {                   \
            float f[N];                                                                  \
            if (detail::ReadFloats(v, f, N, ctx)) out = Type(__VA_ARGS__);               \
        }                                                                                \
        static Json Write(const Type& v);                                                \
        static void Copy(const Type& from, Type& to, CopyContext&) { to = from; }        \
        static constexpr const char* kKind = #Type;                                      \
    };
HB_VECTOR_CODEC(Vector2, 2, f[0], f[1])
HB_VECTOR_CODEC(Vector3, 3, f[0], f[1], f[2])
HB_VECTOR_CODEC(Vector4, 4, f[0], f[1], f[2], f[3])
HB_VECTOR_CODEC(Rect, 4, Rect{f[0], f[1], f[2], f[3]})
#undef HB_VECTOR_CODEC

// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const Json& v, ReadContext& ctx);
    static Json Write(const Color& v);
    static void Copy(const Color& from, Color& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "colour";
};

// Rotations are authored as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static void Read(Quaternion& out, const Json& v, ReadContext& ctx);
    static Json Write(const Quaternion& v);
    static void Copy(const Quaternion& from, Quaternion& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "rotation";
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const Json& v, ReadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected a list");
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            ctx.PushField(IndexedName("", i));
            FieldCodec<T>::Read(items[i], v[i], ctx);
            ctx.PopField();
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& v) {
        Json arr = Json::array();
        for (const auto& item : v) arr.push_back(FieldCodec<T>::Write(item));
        return arr;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& ctx) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
    }
    static constexpr const char* kKind = "list";
};

template <typename T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(std::array<T, N>& out, const Json& v, ReadContext& ctx) {
        if (!v.is_array() || v.size() != N) return ctx.Error(JoinText({"expected a list of ", std::to_string(N), " values"}));
        for (size_t i = 0; i < N; ++i) {
            ctx.PushField(IndexedName("", i));
            FieldCodec<T>::Read(out[i], v[i], ctx);
            ctx.PopField();
        }
    }
    static Json Write(const std::array<T, N>& v) {
        Json arr = Json::array();
        for (const auto& item : v) arr.push_back(FieldCodec<T>::Write(item));
        return arr;
    }
    static void Copy(const std::array<T, N>& from, std::array<T, N>& to, CopyContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
    }
    static constexpr const char* kKind = "array";
};

// References to scene objects, components, templates and data assets. `null` is empty.
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const Json& v, ReadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        Object* o = ctx.Resolve(v, typeid(T));
        if (!o) return;
        T* t = dynamic_cast<T*>(o);
        if (!t) return ctx.Error("the reference names an object of another type");
        out = t;
    }
    static Json Write(const Ref<T>& v);
    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
        Object* mapped = ctx.Remap(dynamic_cast<Object*>(from.Get()));
        to = mapped ? dynamic_cast<T*>(mapped) : nullptr;
    }
    static constexpr const char* kKind = "reference";
};

// Writes a reference in the form the loader reads back; installed by the content loader.
Json WriteReference(const Object* object);
void SetReferenceWriter(std::function<Json(const Object*)> writer);
template <typename T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& v) {
    return WriteReference(dynamic_cast<const Object*>(v.Get()));
}

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(void*, const Json&, ReadContext&)> read;
    // Reads the value into a scratch value of the field's type, only to check it; absent
    // for field types that cannot be made without an instance.
    std::function<void(const Json&, ReadContext&)> validate;
    std::function<Json(const void*)> write;
    std::function<void(const void*, void*, CopyContext&)> copy;
};

// An operation that a wired event may call, with at most one constant argument.
struct MethodInfo {
    std::string name;
    std::string argumentKind;  // "" for none, else a codec kind ("int", "float", "string", ...)
    std::function<void(Object&, const Json&, ReadContext*)> invoke;
    // Checks a constant argument without calling anything; absent when there is none.
    std::function<void(const Json&, ReadContext&)> validateArgument;
};

class TypeInfo {
public:
    std::string name;
    TypeKind kind = TypeKind::Record;
    const std::type_info* cppType = nullptr;
    std::vector<std::string> bases;  // direct bases, by registered name
    std::vector<FieldInfo> fields;   // own fields, in registration order
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Object>()> create;  // components and data assets
    // Converts a pointer to the registered type's object into the record/instance address.
    std::function<void*(Object*)> fromObject;

    // Own and inherited fields, bases first.
    [[nodiscard]] std::vector<const FieldInfo*> AllFields() const;
    [[nodiscard]] const FieldInfo* FindField(const std::string& fieldName) const;
    [[nodiscard]] const MethodInfo* FindMethod(const std::string& methodName) const;
    [[nodiscard]] bool IsA(const std::string& typeName) const;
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
        f.write = [member](const void* o) { return FieldCodec<M>::Write(static_cast<const T*>(o)->*member); };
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
        FieldInfo& f = LastField();
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, minimum);
        auto refuses = [minimum, message = JoinText({"expected ", std::string_view(text, written.ptr), " or more"})](
                           const Json& v, ReadContext& ctx) {
            if (!v.is_number() || v.get<double>() >= minimum) return false;
            ctx.Error(message);
            return true;
        };
        f.read = [refuses, read = std::move(f.read)](void* o, const Json& v, ReadContext& ctx) {
            if (!refuses(v, ctx)) read(o, v, ctx);
        };
        if (f.validate)
            f.validate = [refuses, validate = std::move(f.validate)](const Json& v, ReadContext& ctx) {
                if (!refuses(v, ctx)) validate(v, ctx);
            };
        return *this;
    }

    // The field just registered (a string) names a scene: the validator checks that every
    // name it is given is in content/scenes.json, or marked there as not built yet.
    TypeBuilder& NamesScene() {
        FieldInfo& f = LastField();
        auto tell = [](const Json& v, ReadContext& ctx) {
            if (v.is_string() && !v.get<std::string>().empty()) ctx.NamedScene(v.get<std::string>());
        };
        // Fields of records are checked through `read`, fields of components and assets
        // through `validate`: both tell.
        f.read = [tell, read = std::move(f.read)](void* o, const Json& v, ReadContext& ctx) {
            read(o, v, ctx);
            tell(v, ctx);
        };
        f.validate = [tell, validate = std::move(f.validate)](const Json& v, ReadContext& ctx) {
            if (validate) validate(v, ctx);
            tell(v, ctx);
        };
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
    FieldInfo& LastField() {
        HB_ASSERT(!m_Info.fields.empty(), "a field hint (AtLeast, NamesScene) follows the Field it applies to");
        if (m_Info.fields.empty()) throw std::logic_error(m_Info.name + ": a field hint comes after its Field");
        return m_Info.fields.back();
    }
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

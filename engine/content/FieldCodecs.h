#pragma once
// The built-in field codecs: how a field's C++ type reads, writes and copies its JSON form.
// A codec is a struct with
//
//   static void Read(T& out, const Json& v, ReadContext& ctx);   // reports through ctx
//   static void Write(const T& value, Json& out);
//   static void Copy(const T& from, T& to, CopyContext& ctx);
//   static constexpr const char* kKind = "...";
//
// `Json` is only declared here. Every registering `.cpp` instantiates these templates, so
// they never look into a value themselves: they hand it to the non-template functions of
// `detail` (FieldCodecs.cpp), which do. Values cross as `const Json&` and results come
// back through `Json& out`, neither of which needs the library's definition; a codec
// returning `Json` by value could not be called here. Lists reach their items through
// item functions made from captureless lambdas.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

// Joins text pieces; messages are built with it rather than with chains of operator+
// on temporaries, which GCC 12 at -O3 misreads as overlapping copies (-Wrestrict).
[[nodiscard]] std::string JoinText(std::initializer_list<std::string_view> parts);
// "prefix[index]": list positions in field paths.
[[nodiscard]] std::string IndexedName(std::string_view prefix, size_t index);

const TypeInfo* FindTypeInfo(const std::type_info& type);

// Records embedded in components are read through their registered fields.
void ReadRecordFields(const TypeInfo& type, void* instance, const Json& value, ReadContext& ctx);
void WriteRecordFields(const TypeInfo& type, const void* instance, Json& out);
void CopyRecordFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx);

// Writes a reference in the form the loader reads back; installed by the content loader.
void WriteReference(const Object* object, Json& out);
void SetReferenceWriter(std::function<Json(const Object*)> writer);

// The JSON form of a value, where the library is in view (codecs written in `.cpp`
// files, tools, tests).
template <typename T>
LateJson<T> WriteFieldValue(const T& value) {
    LateJson<T> out;
    FieldCodec<T>::Write(value, out);
    return out;
}

namespace detail {
[[nodiscard]] bool IsNull(const Json& v);
[[nodiscard]] bool IsObject(const Json& v);
void SetNull(Json& out);
void SetEmptyObject(Json& out);
// The text of a string value, or null for any other value.
[[nodiscard]] const std::string* TextOf(const Json& v);
void WriteText(Json& out, const std::string& text);

// A whole number in [minimum, maximum], compared as the library holds it (signed, or
// unsigned above the signed range) so that nothing is narrowed before its range is
// checked. True with the value's two's-complement bits in `out`; reports otherwise.
bool ReadWholeNumber(const Json& v, ReadContext& ctx, int64_t minimum, uint64_t maximum, uint64_t& out);
void WriteWholeNumber(Json& out, int64_t value);
void WriteWholeNumber(Json& out, uint64_t value);
// Any number within ±maximum (a double beyond a float's range would become an infinity).
bool ReadNumber(const Json& v, ReadContext& ctx, double maximum, size_t bits, double& out);
void WriteNumber(Json& out, double value);
// A list of exactly `count` numbers.
bool ReadFloats(const Json& v, float* out, size_t count, ReadContext& ctx);

using ResizeItems = void (*)(void* items, size_t count);
using ReadItem = void (*)(void* items, size_t index, const Json& v, ReadContext& ctx);
using WriteItem = void (*)(const void* items, size_t index, Json& out);
// A list of any length: `resize` makes room, then every entry is read at "[i]". False
// (reported, nothing read) when v is not a list.
bool ReadList(const Json& v, ReadContext& ctx, void* items, ResizeItems resize, ReadItem read);
// A list of exactly `count` entries.
void ReadFixedList(const Json& v, ReadContext& ctx, size_t count, void* items, ReadItem read);
void WriteList(Json& out, const void* items, size_t count, WriteItem write);
}  // namespace detail

template <typename T, typename Enable>
struct FieldCodec {
    // Records: any registered type that is neither a component nor a data asset.
    static void Read(T& out, const Json& v, ReadContext& ctx) {
        const TypeInfo* info = FindTypeInfo(typeid(T));
        if (!info) return ctx.Error("no registered record type for this field");
        if (!detail::IsObject(v)) return ctx.Error("expected an object");
        ReadRecordFields(*info, &out, v, ctx);
    }
    static void Write(const T& value, Json& out) {
        const TypeInfo* info = FindTypeInfo(typeid(T));
        if (info) WriteRecordFields(*info, &value, out);
        else detail::SetEmptyObject(out);
    }
    static void Copy(const T& from, T& to, CopyContext& ctx) {
        const TypeInfo* info = FindTypeInfo(typeid(T));
        if (info) CopyRecordFields(*info, &from, &to, ctx);
    }
    static constexpr const char* kKind = "record";
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const Json& v, ReadContext& ctx);
    static void Write(bool v, Json& out);
    static void Copy(bool from, bool& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "bool";
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const Json& v, ReadContext& ctx) {
        uint64_t bits = 0;
        if (detail::ReadWholeNumber(v, ctx, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), bits))
            out = static_cast<T>(bits);
    }
    static void Write(T v, Json& out) {
        if constexpr (std::is_signed_v<T>) detail::WriteWholeNumber(out, static_cast<int64_t>(v));
        else detail::WriteWholeNumber(out, static_cast<uint64_t>(v));
    }
    static void Copy(T from, T& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "int";
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const Json& v, ReadContext& ctx) {
        double d = 0;
        if (detail::ReadNumber(v, ctx, static_cast<double>(std::numeric_limits<T>::max()), sizeof(T) * 8, d))
            out = static_cast<T>(d);
    }
    static void Write(T v, Json& out) { detail::WriteNumber(out, static_cast<double>(v)); }
    static void Copy(T from, T& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "float";
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Json& v, ReadContext& ctx);
    static void Write(const std::string& v, Json& out);
    static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "string";
};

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

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const Json& v, ReadContext& ctx) {
        const std::string* text = detail::TextOf(v);
        if (!text) return ctx.Error("expected the name of an enumeration value");
        for (auto& [n, value] : EnumNames<E>::Table())
            if (n == *text) {
                out = value;
                return;
            }
        ctx.Error(JoinText({"unknown enumeration value '", *text, "'"}));
    }
    static void Write(E v, Json& out) {
        for (auto& [n, value] : EnumNames<E>::Table())
            if (value == v) return detail::WriteText(out, n);
        detail::WriteWholeNumber(out, static_cast<int64_t>(v));
    }
    static void Copy(E from, E& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "enum";
};

#define HB_VECTOR_CODEC(Type, N, ...)                                                     \
    template <>                                                                          \
    struct FieldCodec<Type> {                                                            \
        static void Read(Type& out, const Json& v, ReadContext& ctx) {                   \
            float f[N];                                                                  \
            if (detail::ReadFloats(v, f, N, ctx)) out = Type(__VA_ARGS__);               \
        }                                                                                \
        static void Write(const Type& v, Json& out);                                     \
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
    static void Write(const Color& v, Json& out);
    static void Copy(const Color& from, Color& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "colour";
};

// Rotations are authored as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static void Read(Quaternion& out, const Json& v, ReadContext& ctx);
    static void Write(const Quaternion& v, Json& out);
    static void Copy(const Quaternion& from, Quaternion& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "rotation";
};

namespace detail {
// The item functions of a list codec for items of type T held in a container C.
template <typename C, typename T>
struct ListItems {
    static void Read(void* items, size_t index, const Json& v, ReadContext& ctx) {
        FieldCodec<T>::Read((*static_cast<C*>(items))[index], v, ctx);
    }
    static void Write(const void* items, size_t index, Json& out) {
        FieldCodec<T>::Write((*static_cast<const C*>(items))[index], out);
    }
};
}  // namespace detail

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const Json& v, ReadContext& ctx) {
        std::vector<T> items;
        auto resize = [](void* list, size_t count) { static_cast<std::vector<T>*>(list)->resize(count); };
        if (detail::ReadList(v, ctx, &items, resize, &detail::ListItems<std::vector<T>, T>::Read)) out = std::move(items);
    }
    static void Write(const std::vector<T>& v, Json& out) {
        detail::WriteList(out, &v, v.size(), &detail::ListItems<std::vector<T>, T>::Write);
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
        detail::ReadFixedList(v, ctx, N, &out, &detail::ListItems<std::array<T, N>, T>::Read);
    }
    static void Write(const std::array<T, N>& v, Json& out) {
        detail::WriteList(out, &v, N, &detail::ListItems<std::array<T, N>, T>::Write);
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
        if (detail::IsNull(v)) {
            out = nullptr;
            return;
        }
        Object* o = ctx.Resolve(v, typeid(T));
        if (!o) return;
        T* t = dynamic_cast<T*>(o);
        if (!t) return ctx.Error("the reference names an object of another type");
        out = t;
    }
    static void Write(const Ref<T>& v, Json& out) { WriteReference(dynamic_cast<const Object*>(v.Get()), out); }
    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
        Object* mapped = ctx.Remap(dynamic_cast<Object*>(from.Get()));
        to = mapped ? dynamic_cast<T*>(mapped) : nullptr;
    }
    static constexpr const char* kKind = "reference";
};

}  // namespace hb

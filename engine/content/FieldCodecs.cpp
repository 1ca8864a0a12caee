/*
 * Moves field values between JSON and engine objects, in both directions. The record functions
 * walk a type's registered fields and hand each one to its own read, write or copy function, while
 * the detail helpers and codecs deal with single values and lists. Readers report bad input
 * through the ReadContext instead of throwing, so one pass can collect several problems. Nested
 * reads sit between PushField and PopField, which gives a problem its path.
 */
#include "engine/content/FieldCodecs.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/content/TypeRegistry.h"

namespace hb {

// value must be an object, because key() throws for list entries. Fields the JSON leaves out keep
// what the instance already holds.
void ReadRecordFields(const TypeInfo& type, void* instance, const Json& value, ReadContext& ctx) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        // Pushed before the null check so that an unknown field is named in the problem's path
        // too.
        ctx.PushField(it.key());
        if (!f) ctx.Error("unknown field of " + type.name);
        else f->read(instance, it.value(), ctx);
        ctx.PopField();
    }
}

void WriteRecordFields(const TypeInfo& type, const void* instance, Json& out) {
    out = Json::object();
    for (const FieldInfo* f : type.AllFields()) f->write(instance, out[f->name]);
}

void CopyRecordFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx) {
    for (const FieldInfo* f : type.AllFields()) f->copy(from, to, ctx);
}

std::string JoinText(std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (auto p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (auto p : parts) out.append(p);
    return out;
}

// IndexedName("scenes", 2) gives "scenes[2]"; with an empty prefix it gives "[2]", which
// ProblemContext joins to the field before it without a dot.
std::string IndexedName(std::string_view prefix, size_t index) {
    return JoinText({prefix, "[", std::to_string(index), "]"});
}

namespace detail {

bool IsNull(const Json& v) { return v.is_null(); }
bool IsObject(const Json& v) { return v.is_object(); }
void SetNull(Json& out) { out = nullptr; }
void SetEmptyObject(Json& out) { out = Json::object(); }
// The pointer leads into v itself, so it is good only while v lives unchanged.
const std::string* TextOf(const Json& v) { return v.is_string() ? v.get_ptr<const std::string*>() : nullptr; }
void WriteText(Json& out, const std::string& text) { out = text; }

// A signed lower and an unsigned upper bound cover integer types up to 64 bits. 3.0 is refused,
// since the parser holds it as a float.
bool ReadWholeNumber(const Json& v, ReadContext& ctx, int64_t minimum, uint64_t maximum, uint64_t& out) {
    if (!v.is_number_integer()) {
        ctx.Error("expected a whole number");
        return false;
    }
    bool inRange = false;
    if (v.is_number_unsigned()) {
        inRange = v.get<uint64_t>() <= maximum;
    } else {
        const auto n = v.get<int64_t>();
        // A plain comparison would turn -1 into a huge unsigned number; the std::cmp functions
        // compare the real values.
        inRange = std::cmp_greater_equal(n, minimum) && std::cmp_less_equal(n, maximum);
    }
    if (!inRange) {
        ctx.Error(JoinText({"number out of range (", std::to_string(minimum), " to ", std::to_string(maximum), ")"}));
        return false;
    }
    // A negative number wraps: -5 leaves as 2^64 - 5, and converting that to int64_t gives -5
    // again.
    out = v.is_number_unsigned() ? v.get<uint64_t>() : static_cast<uint64_t>(v.get<int64_t>());
    return true;
}

void WriteWholeNumber(Json& out, int64_t value) { out = value; }
void WriteWholeNumber(Json& out, uint64_t value) { out = value; }

bool ReadNumber(const Json& v, ReadContext& ctx, double maximum, size_t bits, double& out) {
    if (!v.is_number()) {
        ctx.Error("expected a number");
        return false;
    }
    const double d = v.get<double>();
    // With the largest 32-bit float, about 3.4e38, as maximum, 1e39 is refused.
    if (std::fabs(d) > maximum) {
        ctx.Error(JoinText({"number out of range for a ", std::to_string(bits), "-bit float"}));
        return false;
    }
    out = d;
    return true;
}

void WriteNumber(Json& out, double value) { out = value; }

// out may be partly filled on failure: [1, 2, "x"] stores two numbers before returning false. The
// Color and Quaternion readers therefore read into a local array and assign only on success.
bool ReadFloats(const Json& v, float* out, size_t count, ReadContext& ctx) {
    if (!v.is_array() || v.size() != count) {
        ctx.Error(JoinText({"expected a list of ", std::to_string(count), " numbers"}));
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) {
            ctx.Error(JoinText({"expected a list of ", std::to_string(count), " numbers"}));
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

namespace {
void ReadItems(const Json& v, ReadContext& ctx, void* items, ReadItem read) {
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.PushField(IndexedName("", i));
        read(items, i, v[i], ctx);
        ctx.PopField();
    }
}
}  // namespace

bool ReadList(const Json& v, ReadContext& ctx, void* items, ResizeItems resize, ReadItem read) {
    if (!v.is_array()) {
        ctx.Error("expected a list");
        return false;
    }
    // Sized before reading, so each item can be written by index. The result true means only that
    // v was a list; items may still have reported errors.
    resize(items, v.size());
    ReadItems(v, ctx, items, read);
    return true;
}

void ReadFixedList(const Json& v, ReadContext& ctx, size_t count, void* items, ReadItem read) {
    if (!v.is_array() || v.size() != count)
        return ctx.Error(JoinText({"expected a list of ", std::to_string(count), " values"}));
    ReadItems(v, ctx, items, read);
}

void WriteList(Json& out, const void* items, size_t count, WriteItem write) {
    out = Json::array();
    for (size_t i = 0; i < count; ++i) {
        Json item;
        write(items, i, item);
        out.push_back(std::move(item));
    }
}

}  // namespace detail

void FieldCodec<bool>::Read(bool& out, const Json& v, ReadContext& ctx) {
    if (!v.is_boolean()) return ctx.Error("expected true or false");
    out = v.get<bool>();
}
void FieldCodec<bool>::Write(bool v, Json& out) { out = v; }

void FieldCodec<std::string>::Read(std::string& out, const Json& v, ReadContext& ctx) {
    if (!v.is_string()) return ctx.Error("expected a string");
    out = v.get<std::string>();
}
void FieldCodec<std::string>::Write(const std::string& v, Json& out) { out = v; }

void FieldCodec<Vector2>::Write(const Vector2& v, Json& out) { out = Json::array({v.x, v.y}); }
void FieldCodec<Vector3>::Write(const Vector3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
void FieldCodec<Vector4>::Write(const Vector4& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }
void FieldCodec<Rect>::Write(const Rect& v, Json& out) { out = Json::array({v.x, v.y, v.width, v.height}); }

void FieldCodec<Color>::Read(Color& out, const Json& v, ReadContext& ctx) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#') n = std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b);
        else if (s.size() == 9 && s[0] == '#') n = std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a);
        // n is still 0 when the length or the '#' does not fit. "#ff8000" gives 255, 128 and 0, so
        // about (1, 0.5, 0), and a stays 255, fully opaque.
        if (n < 3) return ctx.Error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        out = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // The fourth value starts at 1, so a list of three is opaque.
        float f[4] = {0, 0, 0, 1};
        if (!detail::ReadFloats(v, f, v.size(), ctx)) return;
        out = Color(f[0], f[1], f[2], f[3]);
        return;
    }
    ctx.Error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

// Writes the list form whichever form was read: "#ff0000" comes back as [1, 0, 0, 1].
void FieldCodec<Color>::Write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }

void FieldCodec<Quaternion>::Read(Quaternion& out, const Json& v, ReadContext& ctx) {
    float f[3];
    if (detail::ReadFloats(v, f, 3, ctx)) out = math::Euler(f[0], f[1], f[2]);
}

void FieldCodec<Quaternion>::Write(const Quaternion& v, Json& out) {
    // Euler angles are not unique, so the three written may differ from those once read and still
    // mean the same rotation.
    Vector3 e = math::ToEuler(v);
    out = Json::array({e.x, e.y, e.z});
}

namespace {
std::function<Json(const Object*)>& ReferenceWriter() {
    // Made on first use, so it does not depend on the order of static initialisation across source
    // files.
    static std::function<Json(const Object*)> writer;
    return writer;
}
}  // namespace

void SetReferenceWriter(std::function<Json(const Object*)> writer) { ReferenceWriter() = std::move(writer); }

// Without a writer set, an object is written by its name alone, as in {"ref": "Panel"}.
void WriteReference(const Object* object, Json& out) {
    if (!object) out = nullptr;
    else if (ReferenceWriter()) out = ReferenceWriter()(object);
    else out = Json{{"ref", object->name}};
}

}  // namespace hb

#include "engine/content/TypeRegistry.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace hb {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, const std::type_info& type) {
    auto& slot = m_ByName[name];
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
    slot->cppType = &type;
    m_ByType[std::type_index(type)] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = m_ByType.find(std::type_index(type));
    return it == m_ByType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const { return Find(typeid(object)); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, info] : m_ByName) out.push_back(info.get());
    return out;
}

const TypeInfo* FindTypeInfo(const std::type_info& type) { return TypeRegistry::Instance().Find(type); }

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& baseName : bases)
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            for (const FieldInfo* f : base->AllFields()) out.push_back(f);
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    for (const auto& baseName : bases)
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            if (const FieldInfo* f = base->FindField(fieldName)) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    for (const auto& baseName : bases)
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            if (const MethodInfo* m = base->FindMethod(methodName)) return m;
    return nullptr;
}

bool TypeInfo::IsA(const std::string& typeName) const {
    if (name == typeName) return true;
    for (const auto& baseName : bases) {
        if (baseName == typeName) return true;
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            if (base->IsA(typeName)) return true;
    }
    return false;
}

void ReadRecordFields(const TypeInfo& type, void* instance, const Json& value, ReadContext& ctx) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        ctx.PushField(it.key());
        if (!f) ctx.Error("unknown field of " + type.name);
        else f->read(instance, it.value(), ctx);
        ctx.PopField();
    }
}

Json WriteRecordFields(const TypeInfo& type, const void* instance) {
    Json out = Json::object();
    for (const FieldInfo* f : type.AllFields()) out[f->name] = f->write(instance);
    return out;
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

std::string IndexedName(std::string_view prefix, size_t index) {
    return JoinText({prefix, "[", std::to_string(index), "]"});
}

namespace detail {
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
}  // namespace detail

Json FieldCodec<Vector2>::Write(const Vector2& v) { return Json::array({v.x, v.y}); }
Json FieldCodec<Vector3>::Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
Json FieldCodec<Vector4>::Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
Json FieldCodec<Rect>::Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }

void FieldCodec<Color>::Read(Color& out, const Json& v, ReadContext& ctx) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#') n = std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b);
        else if (s.size() == 9 && s[0] == '#') n = std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a);
        if (n < 3) return ctx.Error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        out = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float f[4] = {0, 0, 0, 1};
        if (!detail::ReadFloats(v, f, v.size(), ctx)) return;
        out = Color(f[0], f[1], f[2], f[3]);
        return;
    }
    ctx.Error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

Json FieldCodec<Color>::Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

void FieldCodec<Quaternion>::Read(Quaternion& out, const Json& v, ReadContext& ctx) {
    float f[3];
    if (detail::ReadFloats(v, f, 3, ctx)) out = math::Euler(f[0], f[1], f[2]);
}

Json FieldCodec<Quaternion>::Write(const Quaternion& v) {
    Vector3 e = math::ToEuler(v);
    return Json::array({e.x, e.y, e.z});
}

namespace {
std::function<Json(const Object*)>& ReferenceWriter() {
    static std::function<Json(const Object*)> writer;
    return writer;
}
}  // namespace

void SetReferenceWriter(std::function<Json(const Object*)> writer) { ReferenceWriter() = std::move(writer); }

Json WriteReference(const Object* object) {
    if (!object) return nullptr;
    if (ReferenceWriter()) return ReferenceWriter()(object);
    return Json{{"ref", object->name}};
}

}  // namespace hb

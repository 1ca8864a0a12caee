/*
 * Does the JSON and copying work behind the codec of Polymorphic, outside the templates. Reading
 * takes two steps: FindKind settles the registered type before anything is made, then
 * ReadKindFields fills the object the codec has created from it. WriteKindMember produces the same
 * two-key form, and CopyKindFields serves the deep copies.
 */
#include "engine/content/PolymorphicField.h"

#include <nlohmann/json.hpp>

namespace hb::detail {

void CopyKindFields(const std::type_info& type, const void* from, void* to, CopyContext* ctx) {
    const TypeInfo* info = FindTypeInfo(type);
    if (!info) return;
    // An empty remap table makes Remap return every reference unchanged, so the copy points at the
    // same targets as the original.
    CopyContext plain;
    CopyRecordFields(*info, from, to, ctx ? *ctx : plain);
}

const TypeInfo* FindKind(const Json& entry, const TypeInfo* base, bool (*canCreate)(const std::type_info&),
                         ReadContext& ctx) {
    const std::string family = base ? base->name : "?";
    if (!entry.is_object()) {
        ctx.Error(JoinText({"expected {\"type\": <a kind of ", family, ">, \"fields\": {...}} or null"}));
        return nullptr;
    }
    // A stray key is reported without ending the read: with "feilds" for "fields", the member is
    // still made but keeps its defaults.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            ctx.PushField(it.key());
            ctx.Error("unknown key (known: type, fields)");
            ctx.PopField();
        }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        ctx.Error(JoinText({"needs a \"type\": the registered name of a kind of ", family}));
        return nullptr;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        ctx.Error(JoinText({"unknown type '", typeName, "'"}));
        return nullptr;
    }
    // cppType is tested before it is dereferenced; canCreate then refuses a type with no factory
    // entry, for which Create would return null.
    if (!info->IsA(family) || !info->cppType || !canCreate(*info->cppType)) {
        ctx.Error(JoinText({"'", typeName, "' is not a kind of ", family}));
        return nullptr;
    }
    return info;
}

void ReadKindFields(const TypeInfo& kind, void* member, const Json& entry, ReadContext& ctx) {
    auto fields = entry.find("fields");
    if (fields == entry.end()) return;
    ctx.PushField("fields");
    if (fields->is_object()) ReadRecordFields(kind, member, *fields, ctx);
    else ctx.Error("expected an object of field values");
    ctx.PopField();
}

void WriteKindMember(const TypeInfo* kind, const void* member, Json& out) {
    if (!kind) {
        out = nullptr;
        return;
    }
    Json fields;
    WriteRecordFields(*kind, member, fields);
    out = Json{{"type", kind->name}, {"fields", std::move(fields)}};
}

}  // namespace hb::detail

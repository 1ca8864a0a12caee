#pragma once
// Reading and writing the members of a family of classes (see Polymorphic.h):
// {"type": "<registered name>", "fields": {...}}; `null` is nothing.
#include "engine/content/Polymorphic.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

// The problems reported while reading a family member; shared by every family.
namespace detail {
// The registered type named by `entry["type"]` when it is a member of the family of
// `base` that `canCreate` can make; null after reporting the problem otherwise.
const TypeInfo* FindKind(const Json& entry, const TypeInfo* base, bool (*canCreate)(const std::type_info&),
                         ReadContext& ctx);
}  // namespace detail

template <typename Base>
struct FieldCodec<Polymorphic<Base>> {
    static void Read(Polymorphic<Base>& out, const Json& v, ReadContext& ctx) {
        if (v.is_null()) {
            out.Reset();
            return;
        }
        const TypeInfo* info = detail::FindKind(v, FindTypeInfo(typeid(Base)), &KindFactory<Base>::CanCreate, ctx);
        if (!info) return;
        std::unique_ptr<Base> made = KindFactory<Base>::Create(*info->cppType);
        auto fields = v.find("fields");
        if (fields != v.end()) {
            ctx.PushField("fields");
            if (fields->is_object()) ReadRecordFields(*info, dynamic_cast<void*>(made.get()), *fields, ctx);
            else ctx.Error("expected an object of field values");
            ctx.PopField();
        }
        out.Reset(std::move(made));
    }
    static Json Write(const Polymorphic<Base>& v) {
        if (!v) return nullptr;
        const TypeInfo* info = FindTypeInfo(typeid(*v.Get()));
        if (!info) return nullptr;
        return Json{{"type", info->name}, {"fields", WriteRecordFields(*info, dynamic_cast<const void*>(v.Get()))}};
    }
    static void Copy(const Polymorphic<Base>& from, Polymorphic<Base>& to, CopyContext& ctx) { to.CopyFrom(from, &ctx); }
    static constexpr const char* kKind = "kind";
};

}  // namespace hb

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
// Reads the "fields" of `entry`, when it has them, into `member` of type `kind`.
void ReadKindFields(const TypeInfo& kind, void* member, const Json& entry, ReadContext& ctx);
// {"type": ..., "fields": {...}}, or null for nothing (or a member of no registered type).
void WriteKindMember(const TypeInfo* kind, const void* member, Json& out);
}  // namespace detail

template <typename Base>
struct FieldCodec<Polymorphic<Base>> {
    static void Read(Polymorphic<Base>& out, const Json& v, ReadContext& ctx) {
        if (detail::IsNull(v)) {
            out.Reset();
            return;
        }
        const TypeInfo* info = detail::FindKind(v, FindTypeInfo(typeid(Base)), &KindFactory<Base>::CanCreate, ctx);
        if (!info) return;
        std::unique_ptr<Base> made = KindFactory<Base>::Create(*info->cppType);
        detail::ReadKindFields(*info, dynamic_cast<void*>(made.get()), v, ctx);
        out.Reset(std::move(made));
    }
    static void Write(const Polymorphic<Base>& v, Json& out) {
        const TypeInfo* info = v ? FindTypeInfo(typeid(*v.Get())) : nullptr;
        detail::WriteKindMember(info, info ? dynamic_cast<const void*>(v.Get()) : nullptr, out);
    }
    static void Copy(const Polymorphic<Base>& from, Polymorphic<Base>& to, CopyContext& ctx) { to.CopyFrom(from, &ctx); }
    static constexpr const char* kKind = "kind";
};

}  // namespace hb

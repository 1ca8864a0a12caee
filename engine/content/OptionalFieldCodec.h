#pragma once
// Authored fields that may be absent, as distinct from set to an empty value: a missing
// or null entry in the content file reads as absent.
#include <optional>

#include "engine/content/FieldCodecs.h"

namespace hb {

template <typename T>
struct FieldCodec<std::optional<T>> {
    static void Read(std::optional<T>& out, const Json& v, ReadContext& ctx) {
        if (detail::IsNull(v)) {
            out.reset();
            return;
        }
        T value{};
        FieldCodec<T>::Read(value, v, ctx);
        out = std::move(value);
    }
    static void Write(const std::optional<T>& v, Json& out) {
        if (v) FieldCodec<T>::Write(*v, out);
        else detail::SetNull(out);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, CopyContext& ctx) {
        if (!from) {
            to.reset();
            return;
        }
        T value{};
        FieldCodec<T>::Copy(*from, value, ctx);
        to = std::move(value);
    }
    static constexpr const char* kKind = FieldCodec<T>::kKind;
};

}  // namespace hb

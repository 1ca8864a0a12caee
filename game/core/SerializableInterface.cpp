/*
 * Converts an interface reference to and from JSON; reading accepts two shapes but writing gives
 * only the wrapped one, so a bare reference comes back wrapped after a save.
 */
#include "game/core/SerializableInterface.h"

#include <nlohmann/json.hpp>

#include "engine/content/TypeRegistry.h"

namespace hb::detail {

void ReadInterfaceReference(Ref<Object>& out, const Json& v, ReadContext& ctx) {
    if (v.is_object() && v.contains("objectReference")) {
        ctx.PushField("objectReference");
        FieldCodec<Ref<Object>>::Read(out, v["objectReference"], ctx);
        ctx.PopField();
    } else {
        // An object without the key also lands here, whole.
        FieldCodec<Ref<Object>>::Read(out, v, ctx);
    }
}

void WriteInterfaceReference(const Ref<Object>& reference, Json& out) {
    out = Json::object();
    FieldCodec<Ref<Object>>::Write(reference, out["objectReference"]);
}

}  // namespace hb::detail

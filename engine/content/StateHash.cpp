/*
 * Folds the state of loaded scenes into one 64-bit number by walking each scene depth first, from
 * its roots through components and children, into a single hasher. Counts go in ahead of the lists
 * they describe, so the result depends on order and nesting as well as on values. Registered
 * component fields are hashed as the JSON text their writers produce.
 */
#include "engine/content/StateHash.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/Fnv1a.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"

namespace hb {
namespace {

// FNV-1a over a stream of length-prefixed values, so that no two different sequences of
// values run together into the same bytes.
class Hasher {
public:
    void Bytes(const void* data, size_t size) { m_Hash.Bytes(data, size); }
    template <typename T>
    void Value(const T& value) {
        // Raw bytes are hashed, so T should have no padding or pointers, and 0.0 and -0.0 count as
        // different.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    void Text(std::string_view text) {
        Value(static_cast<uint64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    [[nodiscard]] uint64_t Result() const noexcept { return m_Hash.Result(); }

private:
    Fnv1a64 m_Hash;
};

void HashComponent(Hasher& h, Component& component) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(component);
    h.Text(type ? type->name : component.TypeName());
    h.Value(component.IsEnabled());
    // An unregistered type adds just its name and enabled flag, as there is no field list to walk.
    if (!type) return;
    void* instance = type->fromObject(&component);
    for (const FieldInfo* field : type->AllFields()) {
        h.Text(field->name);
        Json value;
        field->write(instance, value);
        // nlohmann::json sorts object keys by default, so the text doesn't depend on the order a
        // writer added them.
        h.Text(value.dump());
    }
}

void HashObject(Hasher& h, SceneObject& object) {
    h.Text(object.name);
    h.Value(object.ActiveSelf());
    h.Value(object.layer);
    h.Text(object.tag);
    const Transform& t = object.GetTransform();
    h.Value(t.LocalPosition());
    h.Value(t.LocalRotation());
    h.Value(t.LocalScale());
    h.Value(static_cast<uint64_t>(object.Components().size()));
    // The transform is skipped because its local values went in above.
    for (const auto& component : object.Components())
        if (component.get() != &t) HashComponent(h, *component);
    h.Value(static_cast<uint64_t>(object.Children().size()));
    for (const auto& child : object.Children()) HashObject(h, *child);
}

void HashScene(Hasher& h, const Scene& scene) {
    h.Text(scene.Name());
    h.Value(static_cast<uint64_t>(scene.Roots().size()));
    for (const auto& root : scene.Roots()) HashObject(h, *root);
}

}  // namespace

uint64_t ComputeStateHash(Engine& engine) {
    Hasher h;
    for (Scene* scene : engine.Scenes().LoadedScenes()) HashScene(h, *scene);
    return h.Result();
}

uint64_t ComputeStateHash(const Scene& scene) {
    Hasher h;
    HashScene(h, scene);
    return h.Result();
}

std::string FormatStateHash(uint64_t hash) {
    static constexpr char k_Digits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, lowest four bits first: 0x1f puts 'f' at index 15 and '1' at 14,
    // leaving fourteen leading zeros.
    for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = k_Digits[hash & 0xf];
    return out;
}

}  // namespace hb

#pragma once
// What a header needs to take part in reflection without reading the JSON library: the
// `Json` name (declared, not defined), the contexts codecs are given, the `FieldCodec`
// template to specialise, and HB_REFLECT. Class headers include this one; the `.cpp`
// that registers a type includes `engine/content/TypeRegistry.h`, which brings the
// library, the built-in codecs and HB_REGISTER.
//
// A codec specialised in a header may only declare its functions, or define them with
// `LateJson<T>` in place of `Json`, which names the same type through a template
// parameter so that the body is checked where it is used (in a registering `.cpp`).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace hb {

using Json = nlohmann::json;

template <typename T>
struct JsonWhenUsed {
    using type = Json;
};
template <typename T>
using LateJson = typename JsonWhenUsed<T>::type;

class Object;
class TypeInfo;

// Reading a field: where problems go and how references are found.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Records a problem at the current field; reading goes on so every problem is listed.
    virtual void Error(const std::string& message) = 0;
    // Resolves a reference value ({"ref": ...}, {"template": ...}, {"asset": ...}) to an
    // object whose type is `wanted` (or derives from it). Null with an error when it cannot.
    virtual Object* Resolve(const Json& value, const std::type_info& wanted) = 0;
    // Pushes and pops the field name that errors are reported at.
    virtual void PushField(const std::string& name) = 0;
    virtual void PopField() = 0;
    // The registered type of what a reference value names (a component's type, the
    // SceneObject type for an object, an asset's type), or null when it cannot be told.
    // Reports nothing: `Resolve` reports the problems of the same value. While content is
    // only being checked (on a loading thread, before anything exists) `Resolve` answers
    // null and this is the only way to learn the target's type.
    virtual const TypeInfo* ResolveType(const Json& /*value*/, const std::type_info& /*wanted*/) { return nullptr; }
    // The value of the current field names a scene (a field registered with NamesScene);
    // the validator checks that the scene is in the build list.
    virtual void NamedScene(const std::string& /*sceneName*/) {}
};

// Copying a hierarchy: references into the copied hierarchy are remapped to the copy.
class CopyContext {
public:
    std::unordered_map<const Object*, Object*> remap;
    [[nodiscard]] Object* Remap(Object* original) const {
        if (!original) return nullptr;
        auto it = remap.find(original);
        return it == remap.end() ? original : it->second;
    }
};

// A field's C++ type picks its JSON form: `Read`, `Write`, `Copy` and `kKind`.
template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
struct TypeRegistration;

// Lets the registration block read private fields that designers set.
#define HB_REFLECT(T) friend struct ::hb::TypeRegistration<T>;

}  // namespace hb

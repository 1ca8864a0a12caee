#pragma once
// What a header needs to take part in reflection without reading the JSON library: the
// `Json` name (declared, not defined), the contexts codecs are given, the `FieldCodec`
// template to specialise, and HB_REFLECT. Class headers include this one; the `.cpp`
// that registers a type includes `engine/content/TypeRegistry.h` (HB_REGISTER and the
// built-in codecs), which does not bring the library either.
//
// A codec specialised in a header takes and gives values as `const Json&` and `Json&`
// (see FieldCodecs.h) and defines its bodies in a `.cpp`, or passes the values on to
// functions that do. `LateJson<T>` names `Json` through a template parameter, for the few
// templates that need the complete type only where they are used.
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

#pragma once
// How a surface looks: a base colour lit by the scene's lights and an emission colour
// added unlit. Materials are data assets shared by every renderer that names them; a
// renderer that changes one gets its own copy first (see Renderer::GetMaterial).
#include <memory>

#include "engine/base/Math.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Reflect.h"

namespace hb {

class Material final : public DataAsset {
public:
    explicit Material(std::string materialName = "Material") : DataAsset(std::move(materialName)) {}

    Color color = Color::White();          // alpha below 1 draws the surface see-through
    Color emissionColor = Color::Black();  // added after lighting; black emits nothing

    // A new material with the same values, named "<name> (Instance)". The caller owns it.
    [[nodiscard]] std::unique_ptr<Material> Clone() const;
    [[nodiscard]] bool IsTransparent() const noexcept { return color.a < 1.0f; }

    // The plain white material drawn where a renderer names none.
    [[nodiscard]] static const Material& Default();
};

}  // namespace hb

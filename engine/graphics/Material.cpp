/*
 * Registers a material's two colours, copies materials and supplies one shared default.
 */
#include "engine/graphics/Material.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Material) {
    type.Base<DataAsset>();
    type.Field("color", &Material::color);
    type.Field("emissionColor", &Material::emissionColor);
}

std::unique_ptr<Material> Material::Clone() const {
    // Each field is copied by hand; one added later must be copied here too.
    auto copy = std::make_unique<Material>(name + " (Instance)");
    copy->color = color;
    copy->emissionColor = emissionColor;
    return copy;
}

const Material& Material::Default() {
    static const Material s_Default("Default");
    return s_Default;
}

}  // namespace hb

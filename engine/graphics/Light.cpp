#include "engine/graphics/Light.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Light) {
    RegisterEnum<LightType>({{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    type.Base<Component>();
    type.Field("type", &Light::type);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("bounceIntensity", &Light::bounceIntensity);
    type.Field("range", &Light::range);
}

HB_REGISTER(AmbientLight) {
    type.Base<Component>();
    type.Field("color", &AmbientLight::color);
    type.Field("intensity", &AmbientLight::intensity);
}

}  // namespace hb

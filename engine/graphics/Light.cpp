/*
 * Registers the fields of both light types by name and puts each light in the current engine's
 * lists while it is enabled.
 */
#include "engine/graphics/Light.h"

#include "engine/content/TypeRegistry.h"
#include "engine/graphics/GraphicsLists.h"

namespace hb {

HB_REGISTER(Light) {
    // Quoted names are independent of the C++ identifiers, which can be renamed without changing
    // them.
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

void Light::OnEnable() { m_Listed.Join(CurrentGraphicsLists().lights, *this); }
void Light::OnDisable() { m_Listed.Leave(); }
void AmbientLight::OnEnable() { m_Listed.Join(CurrentGraphicsLists().ambientLights, *this); }
void AmbientLight::OnDisable() { m_Listed.Leave(); }

}  // namespace hb

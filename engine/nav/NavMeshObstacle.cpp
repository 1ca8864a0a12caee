/*
 * Registers the obstacle's fields and ties its enabled life to a navigation world: enabling looks
 * the world up and joins it, and disabling leaves that same remembered world.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(NavMeshObstacle) {
    RegisterEnum<NavObstacleShape>({{"Box", NavObstacleShape::Box}, {"Cylinder", NavObstacleShape::Cylinder}});
    type.Base<Component>();
    type.Field("shape", &NavMeshObstacle::shape);
    type.Field("center", &NavMeshObstacle::center);
    type.Field("size", &NavMeshObstacle::size);
}

void NavMeshObstacle::OnEnable() {
    m_World = &NavMeshWorld::For(Owner());
    m_World->Add(*this);
}

void NavMeshObstacle::OnDisable() {
    if (m_World) m_World->Remove(*this);
    m_World = nullptr;
}

}  // namespace hb

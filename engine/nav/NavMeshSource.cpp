/*
 * Turns the solid box and mesh shapes below a marked object into a flat list of world-space
 * corners, three to a triangle. The walk starts at the owner and goes down the transform tree,
 * appending to the caller's list, so several sources can share one.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"

namespace hb {

HB_REGISTER(NavMeshSource) {
    RegisterEnum<NavArea>({{"Walkable", NavArea::Walkable},
                           {"FlyersOnly", NavArea::FlyersOnly},
                           {"NotWalkable", NavArea::NotWalkable}});
    type.Base<Component>();
    type.Field("area", &NavMeshSource::area);
    type.Field("includeChildren", &NavMeshSource::includeChildren);
}

namespace {

// Twelve triangles wound outwards, so that the top faces up.
void AppendBox(const BoxShape& box, std::vector<Vector3>& out) {
    // The full local-to-world matrix carries rotation and scale, parents included, into the
    // corners.
    const Matrix4 m = box.GetTransform().LocalToWorld();
    const Vector3 h = box.size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the side on one axis: i = 6 (binary 110) is the corner at -x, +y,
        // +z. The face table below relies on this numbering.
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        c[i] = Vector3(m * Vector4(box.center + local, 1.0f));
    }
    static constexpr int k_Faces[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : k_Faces) {
        // Both triangles start at the face's first corner and keep its winding.
        out.insert(out.end(), {c[f[0]], c[f[1]], c[f[2]]});
        out.insert(out.end(), {c[f[0]], c[f[2]], c[f[3]]});
    }
}

void AppendMesh(const MeshShape& mesh, std::vector<Vector3>& out) {
    for (int t = 0; t < mesh.TriangleCount(); ++t) {
        if (!mesh.IsValidTriangle(t)) continue;
        const auto corners = mesh.WorldCorners(t);
        out.insert(out.end(), corners.begin(), corners.end());
    }
}

void AppendShapesOf(const SceneObject& object, bool children, std::vector<Vector3>& out) {
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!object.ActiveInHierarchy()) return;
    for (auto* box : object.GetComponents<BoxShape>())
        if (box->IsEnabled() && !box->IsTrigger()) AppendBox(*box, out);
    for (auto* mesh : object.GetComponents<MeshShape>())
        if (mesh->IsEnabled() && !mesh->IsTrigger()) AppendMesh(*mesh, out);
    if (!children) return;
    const Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) AppendShapesOf(t.GetChild(i)->Owner(), true, out);
}

}  // namespace

void NavMeshSource::CollectTriangles(std::vector<Vector3>& corners) const {
    AppendShapesOf(Owner(), includeChildren, corners);
}

}  // namespace hb

#pragma once
// A patch of rolling ground made when the component is created: a grid of `cells` x
// `cells` squares over `size` metres (centred on the object), raised by smooth round
// hills, painted grass with dusty paths. The same mesh and colours go to the
// VertexColorMeshRenderer (what is seen) and the MeshShape (what footsteps read) on this
// object: alpha 0 marks dust, alpha 1 grass.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"

namespace hb {

struct GroundHill {
    HB_REFLECT(GroundHill)
    Vector2 center{0};
    float radius = 5;
    float height = 1;
};

struct GroundPath {
    HB_REFLECT(GroundPath)
    std::vector<Vector2> points;  // x, z in the object's space
    float width = 2;
};

class PaintedGround final : public Component {
    HB_REFLECT(PaintedGround)

public:
    Vector2 size{40, 40};
    int cells = 40;
    std::vector<GroundHill> hills;
    std::vector<GroundPath> paths;
    Color grassColor{0.45f, 0.69f, 0.31f, 1};
    Color grassShade{0.37f, 0.6f, 0.26f, 1};
    Color dustColor{0.8f, 0.68f, 0.48f, 0};

    [[nodiscard]] float HeightAt(Vector2 point) const;
    [[nodiscard]] bool IsDusty(Vector2 point) const;
    void Build();

protected:
    void OnCreate() override;
};

}  // namespace hb

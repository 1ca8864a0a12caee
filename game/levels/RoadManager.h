#pragma once
// The tunnel's road: lays `initialPieces` copies of the road-piece template end to end
// along z when the run's scene starts and keeps `posBegin`, the place where the next
// recycled piece goes. The pieces recycle themselves (PartOfRoadManager). The first
// `emptyPieces` pieces are left clear so a run never opens on an obstacle.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Reflect.h"

namespace hb {

class RoadManager final : public Component {
    HB_REFLECT(RoadManager)

public:
    static constexpr float k_PieceSpacing = 9.97f;

    float tunnelWidth = 8;
    float tunnelHeight = 6;
    Vector3 posBegin{0};
    Ref<SceneObject> roadPieceTemplate;
    int32_t initialPieces = 12;
    int32_t emptyPieces = 2;

    [[nodiscard]] static RoadManager* Instance() noexcept;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static inline RoadManager* s_Instance = nullptr;
};

}  // namespace hb

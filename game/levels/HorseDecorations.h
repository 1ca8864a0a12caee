#pragma once
// Puts on the ridden horse the decorations bought for it in the stable: item k of horse
// `horseIndex` is worn when the preference "ItemUnlock" + horseIndex + k is non-zero. The
// items are in the stable's order: saddle, armour, mane, carriage, reins, two horns. An
// unset item is skipped.
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

class HorseDecorations final : public Component {
    HB_REFLECT(HorseDecorations)

public:
    int32_t horseIndex = 0;
    std::vector<Ref<SceneObject>> items;

protected:
    void OnStart() override;
};

}  // namespace hb

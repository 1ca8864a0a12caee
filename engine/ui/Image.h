#pragma once
// A coloured rectangle or a sprite shape, optionally showing only a part of itself (a
// progress bar, a cool-down pie) by `fillAmount` and `fillMethod`.
#include "engine/base/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTypes.h"

namespace hb {

class Image : public UiGraphic {
public:
    Ref<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;    // 0 from left/bottom/clockwise, 1 from right/top/counter-clockwise

    void SetFillAmount(float amount) noexcept { fillAmount = math::Clamp01(amount); }
    void Paint(const UiPaintContext& context, std::vector<UiDrawCommand>& out) const override;
};

}  // namespace hb

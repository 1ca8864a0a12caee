#pragma once
// The horse's side of the HUD: stamina and health as bars (image fill), the pace as a
// word, and the level's money. While the horse is winded the `windedNotice` object is
// switched on, so the player knows why the horse dropped to a walk; its words are content.
// Every part may be left unset.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace hb {

class RiderHud final : public Component {
    HB_REFLECT(RiderHud)

public:
    Ref<Image> staminaBar;
    Ref<Image> healthBar;
    Ref<TextLabel> gaitText;
    Ref<TextLabel> coinsText;
    Ref<SceneObject> windedNotice;
    Color staminaColor{0.98f, 0.78f, 0.2f, 1};
    Color windedColor{0.85f, 0.35f, 0.2f, 1};

protected:
    void OnLateFrame() override;
};

}  // namespace hb

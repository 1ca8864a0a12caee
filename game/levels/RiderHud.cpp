/*
 * Copies the current rider's condition and the level's money into the HUD once per late frame. It
 * keeps no state of its own and only reads the rider, so what it shows follows from that frame's
 * values.
 */
#include "game/levels/RiderHud.h"

#include "engine/content/TypeRegistry.h"

#include <string>

#include "engine/riding/HorseRider.h"
#include "game/levels/LevelManagerNew.h"

namespace hb {

HB_REGISTER(RiderHud) {
    type.Base<Component>();
    type.Field("staminaBar", &RiderHud::staminaBar);
    type.Field("healthBar", &RiderHud::healthBar);
    type.Field("gaitText", &RiderHud::gaitText);
    type.Field("coinsText", &RiderHud::coinsText);
    type.Field("windedNotice", &RiderHud::windedNotice);
    type.Field("staminaColor", &RiderHud::staminaColor);
    type.Field("windedColor", &RiderHud::windedColor);
}

void RiderHud::OnLateFrame() {
    // Without a current rider the bars, pace and notice keep what they last showed; the money
    // below is still updated.
    if (const HorseRider* rider = HorseRider::Current()) {
        if (Image* bar = staminaBar.Get()) {
            // The fill is a fraction of the maximum: stamina 30 of 120 fills 0.25.
            bar->SetFillAmount(rider->Stamina() / rider->MaxStamina());
            bar->color = rider->IsWinded() ? windedColor : staminaColor;
        }
        if (Image* bar = healthBar.Get()) bar->SetFillAmount(rider->Health() / rider->MaxHealth());
        if (TextLabel* label = gaitText.Get()) label->text = rider->IsWinded() ? "Winded" : hb::ToString(rider->CurrentGait());
        // Switched only when it differs from the winded state, so SetActive is not called every
        // frame.
        if (SceneObject* notice = windedNotice.Get(); notice && notice->ActiveSelf() != rider->IsWinded())
            notice->SetActive(rider->IsWinded());
    }
    if (TextLabel* label = coinsText.Get(); label && LevelManagerNew::instanceExists())
        if (const Currency* money = LevelManagerNew::instance()->currency()) label->text = std::to_string(money->currentCurrency());
}

}  // namespace hb

#pragma once
// The free-coins control of the menu: watching a rewarded advert to the end pays 500
// coins. The control listens to the advert service only while its own advert shows and
// drops its handlers at either end of it (watched or skipped), so a skipped advert pays
// nothing, ever, and an advert shown by another free-coins control pays only that one.
// GiveReward pays a random gift behind the menu's dialog.
#include "engine/base/Event.h"
#include "engine/content/WiredEvent.h"
#include "engine/ui/Button.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

class RewardVideoButton : public Component {
public:
    static constexpr int32_t k_AdvertReward = 500;

    WiredEvent callback;  // authored, not raised
    Ref<Button> rewardButton;
    Ref<TowerDefenseMainMenu> mainMenu;

    [[nodiscard]] bool CanShowRewardedAd() const;
    void WatchRewardAd();
    void GiveReward();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnAdvertCompleted(const std::string& network, const std::string& placement);
    void Unsubscribe();
    EventToken m_Completion = 0;
    EventToken m_Dismissal = 0;
};

}  // namespace hb

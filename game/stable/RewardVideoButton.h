#pragma once
// The free-coins control of the menu: watching a rewarded advert to the end pays 500
// coins. A skipped advert pays nothing; watching one later pays once, since the control
// keeps at most one completion handler. GiveReward pays a random gift behind the menu's
// dialog.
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
};

}  // namespace hb

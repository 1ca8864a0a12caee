#include "game/stable/RewardVideoButton.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/RewardedAds.h"
#include "game/data/GameManager.h"
#include "game/ui/SoundManager.h"

namespace hb {

HB_REGISTER(RewardVideoButton) {
    type.Base<Component>();
    type.Field("callback", &RewardVideoButton::callback);
    type.Field("rewardButton", &RewardVideoButton::rewardButton);
    type.Field("mainMenu", &RewardVideoButton::mainMenu);
    type.Method("WatchRewardAd", &RewardVideoButton::WatchRewardAd);
    type.Method("GiveReward", &RewardVideoButton::GiveReward);
}

void RewardVideoButton::OnStart() { RewardedAds::Load(); }

// The control is usable only while an advert is ready.
void RewardVideoButton::OnFrame() {
    if (Button* button = rewardButton.Get()) button->SetInteractable(CanShowRewardedAd());
}

bool RewardVideoButton::CanShowRewardedAd() const { return RewardedAds::IsReady(); }

void RewardVideoButton::WatchRewardAd() {
    if (!CanShowRewardedAd()) return;
    Unsubscribe();
    m_Completion = RewardedAds::Completed().Subscribe(
        [this](const std::string& network, const std::string& placement) { OnAdvertCompleted(network, placement); });
    m_Dismissal = RewardedAds::Dismissed().Subscribe([this](const std::string&, const std::string&) { Unsubscribe(); });
    if (!RewardedAds::Show()) Unsubscribe();
}

void RewardVideoButton::Unsubscribe() {
    if (m_Completion != 0) RewardedAds::Completed().Unsubscribe(m_Completion);
    if (m_Dismissal != 0) RewardedAds::Dismissed().Unsubscribe(m_Dismissal);
    m_Completion = m_Dismissal = 0;
}

void RewardVideoButton::OnAdvertCompleted(const std::string& network, const std::string& placement) {
    // Ending the subscription first means later completions, perhaps of adverts shown elsewhere,
    // do not pay through this button; the next WatchRewardAd subscribes again.
    Unsubscribe();
    Log::Info("[ADS] Reward of {} coins for '{}' on {}", k_AdvertReward, placement, network);
    if (GameManager::instanceExists()) GameManager::instance()->AddCurrency(k_AdvertReward);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->rewarded, false, true, 1.0f);
    TowerDefenseMainMenu* menu = mainMenu.Get();
    if (auto* page = menu ? dynamic_cast<SimpleMainMenuPage*>(menu->CurrentPage()) : nullptr) page->WriteBalances();
}

void RewardVideoButton::GiveReward() {
    // The sum is added before the dialog opens, so it is paid even when no menu is set.
    const int32_t coins = Random::Range(100, 500);
    if (GameManager::instanceExists()) GameManager::instance()->AddCurrency(coins);
    TowerDefenseMainMenu* menu = mainMenu.Get();
    if (!menu) return;
    menu->OpenModelWindow("REWARDED", "You have been Rewarded With " + std::to_string(coins) + "Coins.", "Calim",
                          "Back");
    // Both dialog buttons share this action because the coins are already paid, and neither choice
    // changes the balance.
    auto answer = [menu] {
        menu->Back();
        if (ModelWindowScripts* window = menu->ModelWindow.Get()) window->ClearActions();
    };
    menu->SetModelWindowActions(answer, answer);
}

// The callback captures this component, so a completion arriving after its destruction would
// otherwise call into a dead object.
void RewardVideoButton::OnDestroy() { Unsubscribe(); }

}  // namespace hb

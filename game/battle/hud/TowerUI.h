#pragma once
// The floating panel of the selected tower: its numbers, an upgrade button (hidden at the
// last level, usable when affordable) and a sell button (hidden when the tower is worth
// nothing). It follows the tower on screen.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/ui/PauseHud.h"

namespace hb {

class Button;
class Camera;
class Canvas;
class GameUI;
class SceneObject;
class TextLabel;
class Tower;
class TowerInfoDisplay;
class UiRect;

class TowerUI : public Component {
public:
    Ref<TextLabel> upgradeDescription;
    Ref<Button> sellButton;
    Ref<Button> upgradeButton;
    Ref<TowerInfoDisplay> towerInfoDisplay;
    Ref<UiRect> panelRectTransform;
    std::vector<Ref<SceneObject>> confirmationButtons;

    virtual void Show(Tower* tower);
    virtual void Hide();
    void UpgradeButtonClick();
    void SellButtonClick();
    [[nodiscard]] Tower* shownTower() const noexcept { return m_Tower.Get(); }

protected:
    void OnCreate() override;
    virtual void OnUISelectionChanged(Tower* tower);
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static GameUI* HudThatActs();
    void OnStateChanged(HudState previous, HudState current);
    void RefreshUpgradeButton();
    void Place();
    void Unsubscribe();

    Ref<Camera> m_GameCamera;
    Ref<Tower> m_Tower;
    Ref<Canvas> m_Canvas;
    EventToken m_CurrencyToken = 0;
    bool m_SubscribedToCurrency = false;
    bool m_SubscribedToHud = false;
};

}  // namespace hb

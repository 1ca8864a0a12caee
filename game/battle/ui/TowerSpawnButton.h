#pragma once
// One tower of the build menu: its price and icon, greyed out while the money is short.
// A tap starts tap-to-place; dragging off the button starts a drag placement.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/UiPointer.h"

namespace hb {

class Button;
class Currency;
class Image;
class TextLabel;
class Tower;
class UiRect;

class TowerSpawnButton : public Component, public UiDragHandler {
public:
    Ref<TextLabel> buttonText;
    Ref<Image> towerIcon;
    Ref<Button> buyButton;
    Ref<Image> energyIcon;
    Color energyDefaultColor = Color::White();
    Color energyInvalidColor{0.6f, 0.6f, 0.6f, 1};

    Event<Tower*> buttonTapped;
    Event<Tower*> draggedOff;

    void InitializeButton(Tower* towerData);
    void UpdateButton();
    [[nodiscard]] Tower* tower() const noexcept { return m_Tower.Get(); }

    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Tower> m_Tower;
    Currency* m_Currency = nullptr;
    Ref<Component> m_Level;
    Ref<UiRect> m_RectTransform;
    EventToken m_CurrencyToken = 0;
    EventToken m_ClickToken = 0;
};

}  // namespace hb

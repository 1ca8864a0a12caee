/*
 * Declares a component that holds its own copy of a level, handed over through Initialize, and
 * finds the Button beside it on first use.
 */
#pragma once
// The button of one level on the level map: its name, description and earned stars.
#include <optional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/LevelItem.h"
#include "game/ui/MouseScroll.h"

namespace hb {

class LevelSelectButton : public Component {
public:
    static constexpr int k_MaxStars = 3;

    Ref<TextLabel> titleDisplay;
    Ref<TextLabel> description;
    Ref<Sprite> starAchieved;
    std::vector<Ref<Image>> stars;

    void Initialize(const LevelItem& item, MouseScroll* mouseScroll);
    void ButtonClicked();
    void HasPlayedState();

    // Null until Initialize has stored a level. The pointer leads into this component, so it must
    // not be kept beyond the component's life or across another Initialize.
    [[nodiscard]] const LevelItem* Item() const noexcept { return m_Item ? &*m_Item : nullptr; }
    [[nodiscard]] Button* GetButton();

protected:
    void OnDestroy() override;

private:
    Ref<Button> m_Button;
    Ref<MouseScroll> m_MouseScroll;
    std::optional<LevelItem> m_Item;
};

}  // namespace hb

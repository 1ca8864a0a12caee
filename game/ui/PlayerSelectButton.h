#pragma once
// The button of one horse of the catalogue on the player select screen. An available
// horse's click chooses it; a locked one's click buys it for its coin cost.
#include <optional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/PlayerItem.h"
#include "game/ui/MouseScroll.h"

namespace hb {

class PlayerSelectButton : public Component {
public:
    Ref<TextLabel> titleDisplay;
    Ref<TextLabel> description;
    Ref<Sprite> starAchieved;
    std::vector<Ref<Image>> stars;
    Ref<TextLabel> costDisplay;  // may be unset: the price on a locked entry

    void Initialize(const PlayerItem& item, MouseScroll* mouseScroll);
    void ButtonClicked();
    void UnlockButtonClicked();

    [[nodiscard]] const PlayerItem* Item() const noexcept { return m_Item ? &*m_Item : nullptr; }

protected:
    void OnDestroy() override;

private:
    Ref<Button> m_Button;
    Ref<MouseScroll> m_MouseScroll;
    std::optional<PlayerItem> m_Item;
};

}  // namespace hb

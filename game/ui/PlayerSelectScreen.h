#pragma once
// The player select screen: one button per horse of the catalogue, rebuilt at every
// showing from the save file. The first horse is always available; the others once
// unlocked.
#include <vector>

#include "game/data/PlayerList.h"
#include "game/ui/PlayerSelectButton.h"
#include "game/ui/SimpleMainMenuPage.h"

namespace hb {

class PlayerSelectScreen : public SimpleMainMenuPage {
public:
    Ref<PlayerSelectButton> selectionTemplate;
    Ref<PlayerSelectButton> lockTemplate;
    Ref<SceneObject> layout;
    Ref<SceneObject> rightBuffer;
    Ref<Selectable> backButton;
    Ref<MouseScroll> mouseScroll;

    void Show() override;
    void Hide() override { SimpleMainMenuPage::Hide(); }
    virtual void Init();
    PlayerSelectButton* CreateButton(const PlayerItem& item);
    PlayerSelectButton* CreateLockButton(const PlayerItem& item);

    [[nodiscard]] const std::vector<Ref<Button>>& Buttons() const noexcept { return m_Buttons; }

private:
    PlayerSelectButton* Create(const Ref<PlayerSelectButton>& buttonTemplate, const PlayerItem& item);
    Ref<PlayerList> m_PlayerList;
    std::vector<Ref<Button>> m_Buttons;
};

}  // namespace hb

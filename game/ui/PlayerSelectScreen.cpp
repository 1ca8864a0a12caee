/*
 * Builds the row of horse buttons afresh whenever the page shows. Init removes the previous
 * buttons, then picks one of two templates for each catalogue entry by its unlock state, fills the
 * copy through Initialize and collects its Button. LinkRow then receives the collected buttons
 * together with the back button. No unlock state is cached here, so a purchase appears at the next
 * Init.
 */
#include "game/ui/PlayerSelectScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/data/GameManager.h"
#include "game/data/HorseUnlocks.h"
#include "game/ui/ButtonRow.h"

namespace hb {

HB_REGISTER(PlayerSelectScreen) {
    type.Base<SimpleMainMenuPage>();
    type.Field("selectionTemplate", &PlayerSelectScreen::selectionTemplate);
    type.Field("lockTemplate", &PlayerSelectScreen::lockTemplate);
    type.Field("layout", &PlayerSelectScreen::layout);
    type.Field("rightBuffer", &PlayerSelectScreen::rightBuffer);
    type.Field("backButton", &PlayerSelectScreen::backButton);
    type.Field("mouseScroll", &PlayerSelectScreen::mouseScroll);
    type.Method("Init", &PlayerSelectScreen::Init);
}

void PlayerSelectScreen::Show() {
    SimpleMainMenuPage::Show();
    Init();
}

void PlayerSelectScreen::Init() {
    if (!GameManager::instanceExists()) return;
    SceneObject* row = layout.Get();
    if (row) {
        // The spacer is not a button of an earlier showing: it stays.
        std::vector<SceneObject*> old;
        // The children are gathered first and destroyed afterwards, so the list is not being
        // walked while Destroy may change it.
        for (const auto& child : row->Children())
            if (child.get() != rightBuffer.Get()) old.push_back(child.get());
        for (SceneObject* child : old) Engine::Current().Destroy(child);
    }
    // Cleared before the early return below, so Buttons() does not keep entries for the destroyed
    // row.
    m_Buttons.clear();
    m_PlayerList = GameManager::instance()->playerList;
    if (!row || !selectionTemplate || !m_PlayerList) return;
    const PlayerList& players = *m_PlayerList;
    for (int i = 0; i < players.Count(); ++i) {
        // The free horse is chosen by position, not by id, so reordering the catalogue changes
        // which one it is.
        const bool available = i == 0 || HorseUnlocks::IsUnlocked(players[i].id);
        PlayerSelectButton* button = available ? CreateButton(players[i]) : CreateLockButton(players[i]);
        // A horse whose button could not be created is left out of the links.
        if (button) m_Buttons.emplace_back(button->GetComponent<Button>());
    }
    LinkRow(m_Buttons, backButton.Get());
}

PlayerSelectButton* PlayerSelectScreen::Create(const Ref<PlayerSelectButton>& buttonTemplate, const PlayerItem& item) {
    PlayerSelectButton* button = AddToRow(buttonTemplate.Get(), layout.Get(), rightBuffer.Get());
    if (button) button->Initialize(item, nullptr);
    return button;
}

PlayerSelectButton* PlayerSelectScreen::CreateButton(const PlayerItem& item) { return Create(selectionTemplate, item); }

PlayerSelectButton* PlayerSelectScreen::CreateLockButton(const PlayerItem& item) { return Create(lockTemplate, item); }

}  // namespace hb

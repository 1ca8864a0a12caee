/*
 * Builds the level row once from the game manager's catalogue and moves the camera as the page
 * opens and closes. OnStart walks the levels in order, places an open or a locked button for each
 * through the two Create methods, and collects their Button components in m_Buttons. Only when the
 * row is complete is it linked together with the back button.
 */
#include "game/ui/LevelSelectScreen.h"

#include "engine/content/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/ui/ButtonRow.h"

namespace hb {

HB_REGISTER(LevelSelectScreen) {
    type.Base<SimpleMainMenuPage>();
    type.Field("selectionTemplate", &LevelSelectScreen::selectionTemplate);
    type.Field("lockTemplate", &LevelSelectScreen::lockTemplate);
    type.Field("layout", &LevelSelectScreen::layout);
    type.Field("rightBuffer", &LevelSelectScreen::rightBuffer);
    type.Field("backButton", &LevelSelectScreen::backButton);
    type.Field("mouseScroll", &LevelSelectScreen::mouseScroll);
    type.Field("cameraAnimator", &LevelSelectScreen::cameraAnimator);
    type.Field("enterCameraAnim", &LevelSelectScreen::enterCameraAnim);
    type.Field("exitCameraAnim", &LevelSelectScreen::exitCameraAnim);
}

void LevelSelectScreen::OnStart() {
    if (!GameManager::instanceExists()) return;
    GameManager& manager = *GameManager::instance();
    m_LevelList = manager.levelList;
    SceneObject* row = layout.Get();
    if (!row || !selectionTemplate || !m_LevelList) return;
    const LevelList& levels = *m_LevelList;
    for (int i = 0; i < levels.Count(); ++i) {
        // The test i == 0 comes first, so levels[i - 1] is never read before the list's start.
        // With recorded stars 3, 1, 0 the first level is open, the second opens because 3 >= 2,
        // and the third is locked because 1 < 2.
        const bool open = i == 0 || manager.GetStarsForLevel(levels[i - 1].id) >= k_StarsToOpenNext;
        SceneObject* placed = nullptr;
        if (open) {
            if (LevelSelectButton* button = CreateButton(levels[i])) placed = &button->Owner();
        } else {
            placed = CreateLockButton(levels[i]);
        }
        // A level for which nothing was placed adds no entry, so an index here need not equal the
        // level's index in the catalogue.
        if (placed) m_Buttons.emplace_back(placed->GetComponent<Button>());
    }
    LinkRow(m_Buttons, backButton.Get());
}

// May return null when nothing could be added to the row; OnStart then skips the level.
LevelSelectButton* LevelSelectScreen::CreateButton(const LevelItem& item) {
    LevelSelectButton* button = AddToRow(selectionTemplate.Get(), layout.Get(), rightBuffer.Get());
    if (button) button->Initialize(item, nullptr);
    return button;
}

SceneObject* LevelSelectScreen::CreateLockButton(const LevelItem& /*item*/) {
    SceneObject* row = layout.Get();
    // Without a lock template a locked level simply has no button.
    if (!row || !lockTemplate) return nullptr;
    return &AddToRow(*lockTemplate, *row, rightBuffer.Get());
}

void LevelSelectScreen::Show() {
    SimpleMainMenuPage::Show();
    // An empty animation name means no camera move for this direction; the page itself is shown
    // either way.
    if (AnimationPlayer* camera = cameraAnimator.Get(); camera && !enterCameraAnim.empty()) camera->Play(enterCameraAnim);
}

void LevelSelectScreen::Hide() {
    SimpleMainMenuPage::Hide();
    if (AnimationPlayer* camera = cameraAnimator.Get(); camera && !exitCameraAnim.empty()) camera->Play(exitCameraAnim);
}

}  // namespace hb

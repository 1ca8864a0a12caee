#pragma once
// The level map: one button per level of the catalogue, in catalogue order. The first
// level is always open; each later one opens once the level before it has been recorded
// with at least two stars. Built once, when the page starts.
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "game/data/LevelList.h"
#include "game/ui/LevelSelectButton.h"
#include "game/ui/SimpleMainMenuPage.h"

namespace hb {

class LevelSelectScreen : public SimpleMainMenuPage {
public:
    static constexpr int k_StarsToOpenNext = 2;

    Ref<LevelSelectButton> selectionTemplate;
    Ref<SceneObject> lockTemplate;
    Ref<SceneObject> layout;
    Ref<SceneObject> rightBuffer;
    Ref<Selectable> backButton;
    Ref<MouseScroll> mouseScroll;
    Ref<AnimationPlayer> cameraAnimator;
    std::string enterCameraAnim;
    std::string exitCameraAnim;

    void Show() override;
    void Hide() override;
    LevelSelectButton* CreateButton(const LevelItem& item);
    SceneObject* CreateLockButton(const LevelItem& item);

    [[nodiscard]] const std::vector<Ref<Button>>& Buttons() const noexcept { return m_Buttons; }

protected:
    void OnStart() override;

private:
    Ref<LevelList> m_LevelList;
    std::vector<Ref<Button>> m_Buttons;
};

}  // namespace hb

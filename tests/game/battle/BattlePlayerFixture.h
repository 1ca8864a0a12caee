#pragma once
// A person at the battle: the real scene reached from the main menu, played only with
// the mouse, fingers and keys of a script, and the saved progress read back from disk.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/input/WidgetLocator.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SimpleFXSynth.h"
#include "game/audio/SoundSet.h"
#include "game/battle/ui/EndGameScreen.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/input/CameraRig.h"
#include "game/battle/ui/BuildSidebar.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/ui/TowerSpawnButton.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"
#include "game/data/GameManager.h"
#include "game/levels/ScorePanel.h"
#include "tests/game/battle/ScriptedBattleFixture.h"

namespace hb::test {

class BattlePlayerFixture : public ScriptedBattleFixture {
protected:
    BattlePlayerFixture() { InstallUi(engine); }

    // The battle as the menu opens it: the menu's game manager lives on into it.
    void OpenFromMenu(const std::string& scene) {
        ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("MainMenu"));
        Load(scene);
        Step(2);
        Attach();
    }
    // Finds the HUD and the camera of the scene now active; the camera comes to rest
    // before screen points are taken.
    void Attach() {
        level = LevelManager::instance();
        ui = GameUI::instance();
        rig = Camera::Main() ? Camera::Main()->Owner().GetComponent<CameraRig>() : nullptr;
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(rig, nullptr);
        Step(120);
    }

    static nlohmann::json At(Vector2 p) { return {p.x, p.y}; }
    // The screen point over the middle of `cell` of the area at `areaPath` for a tower of `kind`.
    Vector2 ScreenOfCell(const std::string& areaPath, IntVector2 cell, const std::string& kind) {
        auto* area = dynamic_cast<IPlacementArea*>(FindArea(areaPath));
        EXPECT_NE(area, nullptr) << areaPath;
        if (!area) return {0, 0};
        const Vector3 s = Camera::Main()->WorldToScreenPoint(area->GridToWorld(cell, Kind(kind).dimensions));
        return {s.x, s.y};
    }
    Tower& Kind(const std::string& kind) { return *(*level->towerLibrary)[kind]; }
    int KindIndex(const std::string& kind) {
        const TowerLibrary& library = *level->towerLibrary;
        for (size_t i = 0; i < library.Count(); ++i)
            if (library[i] == &Kind(kind)) return static_cast<int>(i);
        ADD_FAILURE() << "no tower " << kind;
        return 0;
    }
    // The build menu's button for `kind`, on the screen.
    Rect SidebarButton(const std::string& kind) {
        for (const auto& button : Find<BuildSidebar>("BattleCanvas/BuildMenu")->buttons())
            if (button->tower() == &Kind(kind)) return button->Owner().GetComponent<UiRect>()->ScreenRect();
        ADD_FAILURE() << "no build button for " << kind;
        return {};
    }
    Vector2 Widget(const std::string& name) {
        const std::optional<Rect> rect = LocateWidget(engine, name);
        EXPECT_TRUE(rect.has_value()) << name << " is not shown";
        return rect ? rect->Center() : Vector2{0, 0};
    }
    void ClickWidget(const std::string& name, int frames = 4) { Play({{{"frame", 1}, {"click", name}}}, frames); }

    // Picks `kind` with its number key and clicks the cell, as a person with a mouse builds.
    void BuildWithMouse(const std::string& kind, const std::string& areaPath, IntVector2 cell = {0, 0}) {
        const nlohmann::json p = At(ScreenOfCell(areaPath, cell, kind));
        const std::string key = "Alpha" + std::to_string(KindIndex(kind) + 1);
        Play({{{"frame", 1}, {"mouseMove", p}}, {{"frame", 2}, {"key", key}}, {{"frame", 4}, {"mouseClick", p}}}, 6);
    }
    int LiveTowerCount() { return static_cast<int>(LiveTowers().size()); }

    // Steps until the battle is over, at most `frames` frames.
    bool PlayToTheEnd(int frames) {
        for (int i = 0; i < frames && !level->isGameOver(); ++i) Step();
        return level->isGameOver();
    }
    EndGameScreen* EndScreen() { return Find<EndGameScreen>("EndGame"); }
    // The battle's sound effect `fxName` is being heard.
    bool Playing(const std::string& fxName) {
        const SimpleFXSynth* fx = Find<SoundSet>("Battle/Sounds")->Find(fxName);
        return fx && fx->audio && fx->audio->IsPlaying();
    }
    // The gold stars the end screen shows.
    int StarsShown() {
        const ScorePanel* panel = EndScreen()->scorePanel.Get();
        int shown = 0;
        for (const auto& image : panel->starImages) shown += image->sprite.Get() == panel->achievedStarSprite.Get();
        return shown;
    }

    // The stars the save file on disk holds for `levelId`, read the way the next start reads them.
    int SavedStars(const std::string& levelId) {
        EncryptedJsonSaver<GameDataStore> saver(GameManager::k_SavedGameFile);
        std::unique_ptr<GameDataStore> saved;
        EXPECT_TRUE(saver.Load(saved));
        return saved ? saved->GetNumberOfStarForLevel(levelId) : -1;
    }

    GameUI* ui = nullptr;
    CameraRig* rig = nullptr;
};

}  // namespace hb::test

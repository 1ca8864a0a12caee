#pragma once
// The overlay that closes a checkpoint level. It listens to the level's outcome, scores the
// level from the stars still standing (3 - stars left, kept within 0..3), records the
// result, pays a random coin reward (500 to 999) on a victory that has a following level
// and counts it up on screen, and offers the next level, a retry and the main menu; each
// way on also ends the run of the play manager.
//
// The sounds are effect names of the scene's SoundSet (`audioSource`); once the jingle is
// over the scene's music turns to the outcome's theme (`endMusic`). While the overlay is
// open the rider's controls are blocked. Without a game manager or a level manager the
// overlay still opens: nothing is recorded and nothing is paid.
#include <cstdint>
#include <string>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SceneMusic.h"
#include "game/audio/SoundSet.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/ScorePanel.h"
#include "game/levels/Thing.h"

namespace hb {

struct LevelItem;

class MyEndGameScreen : public Component {
    HB_REFLECT(MyEndGameScreen)

public:
    Ref<StarsRuntimeSet> StarSet;
    std::string victorySound;  // effect name, played once on victory
    std::string defeatSound;
    Ref<SoundSet> audioSource;
    EndMusic endMusic;
    Ref<Canvas> endGameCanvas;
    Ref<TextLabel> endGameMessageText;
    Ref<ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    Ref<Image> background;
    Color winBackgroundColor{0.18f, 0.55f, 0.25f, 0.92f};
    Color loseBackgroundColor{0.6f, 0.16f, 0.14f, 0.92f};
    Ref<Canvas> nextLevelButton;
    WiredEvent OnEndGameScreenOpen;
    Ref<TextLabel> RewardedCoins;

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();
    // Ends the reward count-up at once, showing the full amount.
    void CalculateDirectly();

    // The coins paid by the last victory, 0 when none.
    [[nodiscard]] int32_t RewardPaid() const noexcept { return m_CounterTarget; }
    // The stars collected in a level whose stars still in place are `stars`: 0 to 3.
    [[nodiscard]] static int32_t ScoreOf(const StarsRuntimeSet* stars) noexcept;

protected:
    void OnStart() override;
    void OnDestroy() override;

    virtual void Victory();
    virtual void Defeat();
    void OpenEndGameScreen(const std::string& endResultText);
    [[nodiscard]] int32_t CalculateFinalScore() const;
    void LazyLoad();
    void SafelyUnsubscribe();

private:
    void GiveReward();
    Routine Counter(int32_t number);
    void ShowNextLevelButton(bool shown);
    void EndRun() const;
    // The level after the current one in the catalogue, or null (no game manager, not in
    // the catalogue, the last level).
    [[nodiscard]] const LevelItem* NextLevel() const;

    Ref<LevelManagerNew> m_LevelManager;
    RoutineHandle m_Counter;
    int32_t m_CounterTarget = 0;
    bool m_Subscribed = false;
};

}  // namespace hb

#pragma once
// The overlay that closes a battle: on the level's completion or failure it turns the
// health left in the home bases into 0 to 3 stars, shows them, records them in the
// saved progress (a defeat records 0, which keeps an earlier better score), freezes the
// battle through its HUD and offers the next level, a retry and the main menu.
//
// The sounds are effect names of the scene's SoundSet (`audioSource`); once the jingle is
// over the scene's music turns to the outcome's theme (`endMusic`).
//
// Stars from the share r of the bases' health left: 3 at r = 1, 2 for 0.5 <= r < 1,
// 1 for 0 < r < 0.5, else 0. The health line says what the stars came from:
// `healthLeftFormat` with {0} the health left and {1} the bases' whole health.
#include <cstdint>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/audio/SceneMusic.h"

namespace hb {

class Canvas;
class Image;
class LevelManager;
class ScorePanel;
class SoundSet;
class TextLabel;

class EndGameScreen : public Component {
public:
    std::string victorySound;  // effect name, played once on victory
    std::string defeatSound;
    Ref<SoundSet> audioSource;
    EndMusic endMusic;
    Ref<Canvas> endGameCanvas;
    Ref<TextLabel> endGameMessageText;
    Ref<ScorePanel> scorePanel;  // the row of star images, shared with the checkpoint levels
    std::string menuSceneName = "MainMenu";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    Ref<Image> background;
    Color winBackgroundColor{0.25f, 0.55f, 0.3f, 0.9f};
    Color loseBackgroundColor{0.6f, 0.2f, 0.2f, 0.9f};
    Ref<Canvas> nextLevelButton;
    Ref<TextLabel> healthLeftText;
    std::string healthLeftFormat = "Health left: {0} of {1}";

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

    [[nodiscard]] static int32_t CalculateScore(float remainingHealth, float maxHealth);
    [[nodiscard]] int32_t CalculateFinalScore();
    [[nodiscard]] bool isOpen() const noexcept { return m_Open; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual void Victory();
    virtual void Defeat();
    virtual void OpenEndGameScreen(const std::string& endResultText);
    void LazyLoad();
    void SafelyUnsubscribe();

private:
    struct HealthLeft {
        float current = 0;
        float maximum = 0;
    };
    // Over the bases the level started with; a destroyed base counts with none left.
    [[nodiscard]] HealthLeft BasesHealthLeft();
    void SetNextLevelShown(bool shown);
    // Index of the current level in the catalogue, or -1.
    [[nodiscard]] int CurrentLevelIndex() const;

    Ref<LevelManager> m_LevelManager;
    bool m_Subscribed = false;
    bool m_Open = false;
};

}  // namespace hb

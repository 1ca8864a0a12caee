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
//
// Every battle is recorded from its first frame (BattleReplay.h). When the screen opens
// the recording ends with that frame and is kept as the scene's last battle; once it is
// kept, "Watch again" (`watchAgainButton`) is offered, which plays it back from its file.
// A replay opens the screen again at its end, but records nothing: no stars are saved,
// nothing is paid, and the kept recording stays the one it played.
#include <cstdint>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/audio/SceneMusic.h"

namespace hb {

class Canvas;
class FrameRecording;
struct ReplayResult;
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
    Ref<Canvas> watchAgainButton;  // shown once the battle's recording is kept
    Ref<TextLabel> replayNoticeText;  // says why a recording cannot be watched
    std::string replayRefusedText = "This battle's recording cannot be played.";

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();
    // Plays the scene's kept recording again; a recording that cannot be read is refused
    // with `replayRefusedText` and the button goes.
    void WatchAgain();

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
    void SetWatchAgainShown(bool shown);
    void RecordingFinished(const FrameRecording& recording);
    void ReplayEnded(const ReplayResult& result);
    void SubscribeReplay();
    void UnsubscribeReplay();
    // Index of the current level in the catalogue, or -1.
    [[nodiscard]] int CurrentLevelIndex() const;

    Ref<LevelManager> m_LevelManager;
    bool m_Subscribed = false;
    bool m_ReplaySubscribed = false;
    bool m_Open = false;
};

}  // namespace hb

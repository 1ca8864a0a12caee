/*
 * Waits for the level's completed or failed event, then opens the result overlay: health left
 * becomes stars, the stars go to the panel and the saved progress, and the HUD is told the game is
 * over. Opening also finishes the battle's recording, which comes back through RecordingFinished
 * to be saved before the watch button is offered. Two flags track the level and replay
 * subscriptions separately, so either can be dropped early and again in OnDestroy. The ways out
 * unsubscribe from the level before they load a scene.
 */
#include "game/battle/ui/EndGameScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/replay/ReplaySystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundSet.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/level/PlayerHomeBase.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/ui/BattleReplay.h"
#include "game/data/GameManager.h"
#include "game/data/LevelList.h"
#include "game/levels/ScorePanel.h"

namespace hb {

HB_REGISTER(EndGameScreen) {
    type.Base<Component>();
    type.Field("victorySound", &EndGameScreen::victorySound);
    type.Field("defeatSound", &EndGameScreen::defeatSound);
    type.Field("endMusic", &EndGameScreen::endMusic);
    type.Field("audioSource", &EndGameScreen::audioSource);
    type.Field("endGameCanvas", &EndGameScreen::endGameCanvas);
    type.Field("endGameMessageText", &EndGameScreen::endGameMessageText);
    type.Field("scorePanel", &EndGameScreen::scorePanel);
    type.Field("menuSceneName", &EndGameScreen::menuSceneName);
    type.Field("levelCompleteText", &EndGameScreen::levelCompleteText);
    type.Field("levelFailedText", &EndGameScreen::levelFailedText);
    type.Field("background", &EndGameScreen::background);
    type.Field("winBackgroundColor", &EndGameScreen::winBackgroundColor);
    type.Field("loseBackgroundColor", &EndGameScreen::loseBackgroundColor);
    type.Field("nextLevelButton", &EndGameScreen::nextLevelButton);
    type.Field("healthLeftText", &EndGameScreen::healthLeftText);
    type.Field("healthLeftFormat", &EndGameScreen::healthLeftFormat);
    type.Field("watchAgainButton", &EndGameScreen::watchAgainButton);
    type.Field("replayNoticeText", &EndGameScreen::replayNoticeText);
    type.Field("replayRefusedText", &EndGameScreen::replayRefusedText);
    type.Method("GoToMainMenu", &EndGameScreen::GoToMainMenu);
    type.Method("WatchAgain", &EndGameScreen::WatchAgain);
    type.Method("RestartLevel", &EndGameScreen::RestartLevel);
    type.Method("GoToNextLevel", &EndGameScreen::GoToNextLevel);
}

namespace {

// Works byte by byte. The unsigned char parameter matters: toupper is undefined for negative
// values other than EOF, which a plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// `format` with each {i} replaced by values[i].
std::string Fill(const std::string& format, std::initializer_list<std::string> values) {
    std::string out = format;
    size_t index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search resumes behind the inserted text, so a value that contains its own mark
        // cannot loop forever. "{0} FAILED!" with BRIDGE gives "BRIDGE FAILED!".
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

}  // namespace

// Called before each use of m_LevelManager, so a level manager that did not exist yet at OnStart
// can still be found later.
void EndGameScreen::LazyLoad() {
    if (!m_LevelManager && LevelManager::instanceExists()) m_LevelManager = LevelManager::instance();
}

void EndGameScreen::OnStart() {
    LazyLoad();
    if (Canvas* canvas = endGameCanvas.Get()) canvas->SetEnabled(false);
    SetNextLevelShown(false);
    SetWatchAgainShown(false);
    SubscribeReplay();
    if (LevelManager* level = m_LevelManager.Get(); level && !m_Subscribed) {
        level->levelCompleted.Subscribe(this, &EndGameScreen::Victory);
        level->levelFailed.Subscribe(this, &EndGameScreen::Defeat);
        m_Subscribed = true;
    }
}

// Runs from the exit methods and again from OnDestroy; once m_Subscribed is cleared, a further
// call does nothing.
void EndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    LevelManager* level = m_LevelManager.Get();
    if (!level || !m_Subscribed) return;
    level->levelCompleted.Unsubscribe(this, &EndGameScreen::Victory);
    level->levelFailed.Unsubscribe(this, &EndGameScreen::Defeat);
    m_Subscribed = false;
}

void EndGameScreen::SubscribeReplay() {
    ReplaySystem* replay = BattleReplaySystem();
    if (!replay || m_ReplaySubscribed) return;
    replay->recordingFinished.Subscribe(this, &EndGameScreen::RecordingFinished);
    replay->replayEnded.Subscribe(this, &EndGameScreen::ReplayEnded);
    m_ReplaySubscribed = true;
}

void EndGameScreen::UnsubscribeReplay() {
    if (!m_ReplaySubscribed) return;
    m_ReplaySubscribed = false;
    if (ReplaySystem* replay = BattleReplaySystem()) {
        replay->recordingFinished.Unsubscribe(this, &EndGameScreen::RecordingFinished);
        replay->replayEnded.Unsubscribe(this, &EndGameScreen::ReplayEnded);
    }
}

void EndGameScreen::OnDestroy() {
    SafelyUnsubscribe();
    UnsubscribeReplay();
    // GameOver freezes the battle, so the pause is lifted here whichever way the scene is left.
    // The HUD may have been destroyed first, hence the check.
    if (GameUI::instanceExists()) GameUI::instance()->Unpause();
}

// Without any bases the share is 0 / 0, which is NaN: the comparisons below all fail and the
// result is 0 stars.
int32_t EndGameScreen::CalculateScore(float remainingHealth, float maxHealth) {
    const float r = remainingHealth / maxHealth;
    // For shares up to 1 the tolerance is 0.000001, so float rounding in the sums does not cost
    // the third star: 0.9999995 still gives 3, while 0.95 gives 2.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(r), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
    if (std::fabs(1 - r) < tolerance) return 3;
    // Between 0.9 and 1 as well: more health left never earns fewer stars.
    if (r >= 0.5f && r < 1) return 2;
    if (r > 0 && r < 0.5f) return 1;
    return 0;
}

EndGameScreen::HealthLeft EndGameScreen::BasesHealthLeft() {
    LazyLoad();
    HealthLeft left;
    const LevelManager* level = m_LevelManager.Get();
    if (!level || level->numberOfHomeBases() <= 0) return left;
    const auto& bases = level->playerHomeBases();
    const size_t count = std::min(bases.size(), static_cast<size_t>(level->numberOfHomeBases()));
    for (size_t i = 0; i < count; ++i) {
        const PlayerHomeBase* base = bases[i].Get();
        if (!base) continue;
        // The clamp keeps damage beyond zero on one base from eating into another's health: 30 of
        // 100 and -5 of 100 give 30 of 200, a share of 0.15 and so 1 star. An entry that no longer
        // resolves was skipped above and adds to neither sum.
        left.current += std::max(0.0f, base->configuration.currentHealth());
        left.maximum += base->configuration.maxHealth;
    }
    return left;
}

int32_t EndGameScreen::CalculateFinalScore() {
    const HealthLeft left = BasesHealthLeft();
    return CalculateScore(left.current, left.maximum);
}

void EndGameScreen::OpenEndGameScreen(const std::string& endResultText) {
    // Set before FinishRecording, because RecordingFinished ignores a recording that arrives while
    // the screen is not open.
    m_Open = true;
    GameManager* game = GameManager::instanceExists() ? GameManager::instance() : nullptr;
    const LevelItem* item = game ? game->GetLevelForCurrentScene() : nullptr;
    if (Canvas* canvas = endGameCanvas.Get()) canvas->SetEnabled(true);
    const int32_t score = CalculateFinalScore();
    if (ScorePanel* panel = scorePanel.Get()) panel->SetStars(score);
    if (TextLabel* line = healthLeftText.Get()) {
        const HealthLeft left = BasesHealthLeft();
        line->text = Fill(healthLeftFormat, {FormatFloat(left.current), FormatFloat(left.maximum)});
    }
    std::string headline;
    ReplaySystem* replay = BattleReplaySystem();
    const bool replaying = replay && replay->IsReplaying();
    // Skipped in a replay, which has no new battle to keep.
    if (replay && !replaying) replay->FinishRecording();
    if (item) {
        headline = Fill(endResultText, {Upper(item->name)});
        // The result was recorded when the battle was played; a replay changes no progress.
        if (!replaying) game->CompleteLevel(item->id, score);
    } else {
        // Without a catalogue entry there is no id to save stars under: the scene's name becomes
        // the headline and no progress is written.
        headline = Fill(endResultText, {Upper(Engine::Current().Scenes().ActiveSceneName())});
    }
    if (TextLabel* label = endGameMessageText.Get()) label->text = headline;
    if (GameUI::instanceExists()) {
        GameUI* ui = GameUI::instance();
        // A tower still being placed is dropped before the game ends, so its ghost does not stay
        // behind.
        if (ui->state() == HudState::Building) ui->CancelGhostPlacement();
        ui->GameOver();
    }
}

void EndGameScreen::Victory() {
    OpenEndGameScreen(levelCompleteText);
    if (SoundSet* sounds = audioSource.Get(); sounds && !victorySound.empty()) sounds->Play(victorySound);
    endMusic.Play(true);
    if (Image* image = background.Get()) image->color = winBackgroundColor;
    if (!nextLevelButton || !GameManager::instanceExists()) return;
    const int index = CurrentLevelIndex();
    const LevelList* list = GameManager::instance()->levelList.Get();
    // The index >= 0 test must come first: -1 cast to size_t plus 1 wraps to 0 and would pass the
    // size test. With five levels, index 3 shows the button and index 4 does not, as 4 + 1 is not
    // below 5.
    SetNextLevelShown(index >= 0 && list && static_cast<size_t>(index) + 1 < list->levels.size());
}

void EndGameScreen::Defeat() {
    OpenEndGameScreen(levelFailedText);
    if (nextLevelButton) SetNextLevelShown(false);
    if (SoundSet* sounds = audioSource.Get(); sounds && !defeatSound.empty()) sounds->Play(defeatSound);
    endMusic.Play(false);
    if (Image* image = background.Get()) image->color = loseBackgroundColor;
}

int EndGameScreen::CurrentLevelIndex() const {
    if (!GameManager::instanceExists()) return -1;
    const GameManager* game = GameManager::instance();
    const LevelList* list = game->levelList.Get();
    const LevelItem* current = game->GetLevelForCurrentScene();
    if (!list || !current) return -1;
    for (size_t i = 0; i < list->levels.size(); ++i)
        if (list->levels[i].id == current->id) return static_cast<int>(i);
    return -1;
}

void EndGameScreen::SetNextLevelShown(bool shown) {
    Canvas* canvas = nextLevelButton.Get();
    if (!canvas) return;
    canvas->SetEnabled(shown);
    canvas->Owner().SetActive(shown);
}

void EndGameScreen::SetWatchAgainShown(bool shown) {
    Canvas* canvas = watchAgainButton.Get();
    if (!canvas) return;
    canvas->SetEnabled(shown);
    canvas->Owner().SetActive(shown);
}

// WatchAgain reads the recording from its file, so the button appears only once saving has
// succeeded.
void EndGameScreen::RecordingFinished(const FrameRecording& recording) {
    if (m_Open && SaveBattleRecording(recording)) SetWatchAgainShown(true);
}

// The result is not looked at: the battle is offered again whether or not the end state matched.
void EndGameScreen::ReplayEnded(const ReplayResult&) {
    if (m_Open) SetWatchAgainShown(true);
}

void EndGameScreen::WatchAgain() {
    ReplaySystem* replay = BattleReplaySystem();
    const std::string scene = Engine::Current().Scenes().ActiveSceneName();
    std::optional<FrameRecording> recording = replay ? LoadBattleRecording(scene) : std::nullopt;
    // An absent replay system also lands here, so replay is not null below.
    if (!recording) {
        SetWatchAgainShown(false);
        if (TextLabel* notice = replayNoticeText.Get()) notice->text = replayRefusedText;
        return;
    }
    // This screen still counts as open, so a replay event raised from here on would show its
    // button again; both subscriptions go first.
    SafelyUnsubscribe();
    UnsubscribeReplay();
    // Play comes before the load because ReplayBar asks IsReplaying in its OnStart to decide
    // whether to show itself.
    replay->Play(std::move(*recording));
    Engine::Current().Scenes().LoadScene(scene);
}

void EndGameScreen::GoToMainMenu() {
    // Unsubscribing first keeps a level event raised during the change of scene from opening the
    // screen again.
    SafelyUnsubscribe();
    Engine::Current().Scenes().LoadScene(menuSceneName);
}

void EndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    Engine::Current().Scenes().LoadScene(Engine::Current().Scenes().ActiveSceneName());
}

void EndGameScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    if (!GameManager::instanceExists()) return;
    const int index = CurrentLevelIndex();
    const LevelList* list = GameManager::instance()->levelList.Get();
    // Same bounds as in Victory, repeated because this method can be called without the button
    // having been shown; on the last level it loads nothing.
    if (index < 0 || !list || static_cast<size_t>(index) + 1 >= list->levels.size()) return;
    Engine::Current().Scenes().LoadScene(list->levels[static_cast<size_t>(index) + 1].sceneName);
}

}  // namespace hb

/*
 * Turns the level manager's two outcome events into the closing overlay. OnStart hides the overlay
 * and subscribes; Victory and Defeat both go through OpenEndGameScreen for the score, record and
 * headline, then add their own sound, music and colour. Only Victory can lead to GiveReward, whose
 * count-up runs as a routine that CalculateDirectly may cut short. The three ways on share one
 * order: drop the subscriptions, load the scene, end the run.
 */
#include "game/levels/MyEndGameScreen.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/riding/HorseRider.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Engine.h"
#include "game/data/GameManager.h"
#include "game/levels/PlaySessionManager.h"

namespace hb {

HB_REGISTER(MyEndGameScreen) {
    type.Base<Component>();
    type.Field("StarSet", &MyEndGameScreen::StarSet);
    type.Field("victorySound", &MyEndGameScreen::victorySound);
    type.Field("defeatSound", &MyEndGameScreen::defeatSound);
    type.Field("audioSource", &MyEndGameScreen::audioSource);
    type.Field("endMusic", &MyEndGameScreen::endMusic);
    type.Field("endGameCanvas", &MyEndGameScreen::endGameCanvas);
    type.Field("endGameMessageText", &MyEndGameScreen::endGameMessageText);
    type.Field("scorePanel", &MyEndGameScreen::scorePanel);
    type.Field("menuSceneName", &MyEndGameScreen::menuSceneName);
    type.Field("levelCompleteText", &MyEndGameScreen::levelCompleteText);
    type.Field("levelFailedText", &MyEndGameScreen::levelFailedText);
    type.Field("background", &MyEndGameScreen::background);
    type.Field("winBackgroundColor", &MyEndGameScreen::winBackgroundColor);
    type.Field("loseBackgroundColor", &MyEndGameScreen::loseBackgroundColor);
    type.Field("nextLevelButton", &MyEndGameScreen::nextLevelButton);
    type.Field("OnEndGameScreenOpen", &MyEndGameScreen::OnEndGameScreenOpen);
    type.Field("RewardedCoins", &MyEndGameScreen::RewardedCoins);
    type.Method("GoToMainMenu", &MyEndGameScreen::GoToMainMenu);
    type.Method("RestartLevel", &MyEndGameScreen::RestartLevel);
    type.Method("GoToNextLevel", &MyEndGameScreen::GoToNextLevel);
    type.Method("CalculateDirectly", &MyEndGameScreen::CalculateDirectly);
}

namespace {

// Fills every "{0}" in the text with the level's name in capitals: "{0} COMPLETE!" and "Meadow"
// give "MEADOW COMPLETE!". A text without the placeholder comes back unchanged.
std::string Headline(std::string format, const std::string& levelName) {
    std::string upper = levelName;
    // The character goes through unsigned char because std::toupper is undefined for negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string placeholder = "{0}";
    // The search goes on behind the inserted name, so a name that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (size_t at = format.find(placeholder); at != std::string::npos; at = format.find(placeholder, at + upper.size()))
        format.replace(at, placeholder.size(), upper);
    return format;
}

// Fetched afresh at each use instead of being kept; callers must handle null.
GameManager* LiveGameManager() { return GameManager::instanceExists() ? GameManager::instance() : nullptr; }

}  // namespace

// Looks the level manager up once and keeps it. A failed lookup is tried again on the next call.
void MyEndGameScreen::LazyLoad() {
    if (!m_LevelManager && LevelManagerNew::instanceExists()) m_LevelManager = LevelManagerNew::instance();
}

void MyEndGameScreen::OnStart() {
    LazyLoad();
    if (Canvas* canvas = endGameCanvas.Get()) canvas->SetShown(false);
    ShowNextLevelButton(false);
    if (LevelManagerNew* level = m_LevelManager.Get()) {
        level->levelCompleted.Subscribe(this, &MyEndGameScreen::Victory);
        level->levelFailed.Subscribe(this, &MyEndGameScreen::Defeat);
        // Records that both handlers were really added. LazyLoad can find a manager later than
        // OnStart did, and SafelyUnsubscribe must not remove handlers from one that never had
        // them.
        m_Subscribed = true;
    }
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->DelayStartGame();
}

void MyEndGameScreen::OnDestroy() {
    SafelyUnsubscribe();
    // Lifts the hold that OpenEndGameScreen placed on the rider's controls under this same object.
    RiderInput::Unblock(this);
}

// May be called repeatedly: a way on unsubscribes first and OnDestroy comes through here again,
// when the cleared flag makes it return early.
void MyEndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    LevelManagerNew* level = m_LevelManager.Get();
    if (!level || !m_Subscribed) return;
    level->levelCompleted.Unsubscribe(this, &MyEndGameScreen::Victory);
    level->levelFailed.Unsubscribe(this, &MyEndGameScreen::Defeat);
    m_Subscribed = false;
}

// Switches both the button's canvas and the object that owns it, so the two always agree. Without
// a wired button it does nothing.
void MyEndGameScreen::ShowNextLevelButton(bool shown) {
    Canvas* button = nextLevelButton.Get();
    if (!button) return;
    button->SetShown(shown);
    button->Owner().SetActive(shown);
}

int32_t MyEndGameScreen::CalculateFinalScore() const { return ScoreOf(StarSet.Get()); }

// Counts the stars left in the set: 1 left scores 2, none left scores 3. A missing set counts as
// none left and so gives the full 3.
int32_t MyEndGameScreen::ScoreOf(const StarsRuntimeSet* stars) noexcept {
    const int32_t left = stars ? static_cast<int32_t>(stars->Items.size()) : 0;
    // A level authored with more than three stars must not record a negative score.
    return std::clamp(3 - left, 0, 3);
}

// The part common to both outcomes. The canvas is shown and OnEndGameScreenOpen raised before the
// stars and headline are filled in, so a handler of that event still sees their earlier contents.
void MyEndGameScreen::OpenEndGameScreen(const std::string& endResultText) {
    GameManager* manager = LiveGameManager();
    const LevelItem* level = manager ? manager->GetLevelForCurrentScene() : nullptr;
    if (Canvas* canvas = endGameCanvas.Get()) canvas->SetShown(true);
    OnEndGameScreenOpen.Invoke();
    // The horse stands while the player reads the result.
    RiderInput::Block(this);
    if (HorseRider* rider = HorseRider::Current()) rider->Halt();

    const int32_t score = CalculateFinalScore();
    if (ScorePanel* panel = scorePanel.Get()) panel->SetStars(score);
    std::string headline;
    // A level can only have come from a live manager, so the manager needs no check of its own in
    // this branch.
    if (level) {
        headline = Headline(endResultText, level->name);
        manager->CompleteLevel(level->id, score);
    } else {
        // A scene outside the catalogue, or a run with no game manager, is titled with the scene's
        // name and nothing is recorded.
        headline = Headline(endResultText, Engine::Current().Scenes().ActiveSceneName());
    }
    if (TextLabel* label = endGameMessageText.Get()) label->text = headline;
}

// Finds the current level by id and returns the entry behind it in list order. In a list of 5,
// index 3 gives entry 4, while index 4 gives null. The pointer refers to the list's own element,
// so the caller must not free it or keep it beyond the list.
const LevelItem* MyEndGameScreen::NextLevel() const {
    GameManager* manager = LiveGameManager();
    if (!manager) return nullptr;
    const LevelItem* current = manager->GetLevelForCurrentScene();
    const LevelList* list = manager->levelList.Get();
    if (!current || !list) return nullptr;
    for (size_t i = 0; i < list->levels.size(); ++i)
        if (list->levels[i].id == current->id) return i + 1 < list->levels.size() ? &list->levels[i + 1] : nullptr;
    return nullptr;
}

void MyEndGameScreen::Victory() {
    OpenEndGameScreen(levelCompleteText);
    if (SoundSet* sounds = audioSource.Get(); sounds && !victorySound.empty()) sounds->Play(victorySound);
    endMusic.Play(true);
    if (Image* image = background.Get()) image->color = winBackgroundColor;
    // A reward needs a wired button as well as a game manager. This check is also what lets
    // GiveReward use the manager without testing it.
    if (!nextLevelButton || !LiveGameManager()) return;
    if (NextLevel()) {
        ShowNextLevelButton(true);
        GiveReward();
    } else {
        ShowNextLevelButton(false);
    }
}

void MyEndGameScreen::Defeat() {
    OpenEndGameScreen(levelFailedText);
    if (nextLevelButton) ShowNextLevelButton(false);
    if (SoundSet* sounds = audioSource.Get(); sounds && !defeatSound.empty()) sounds->Play(defeatSound);
    endMusic.Play(false);
    if (Image* image = background.Get()) image->color = loseBackgroundColor;
}

// Call only with a live game manager. The whole amount is credited before the count-up starts, so
// stopping the animation early or leaving the scene costs the player nothing.
void MyEndGameScreen::GiveReward() {
    const int32_t coins = Random::Range(500, 1000);
    LiveGameManager()->AddCurrency(coins);
    // Kept for CalculateDirectly, which needs the final number after it has stopped the routine,
    // and for RewardPaid.
    m_CounterTarget = coins;
    m_Counter = StartRoutine(Counter(coins));
}

// Writes 1, 2, 3 up to the amount, one number per resume, so a larger reward takes longer to
// count. The label is fetched on each pass because it may be gone after a wait.
Routine MyEndGameScreen::Counter(int32_t number) {
    for (int32_t i = 1; i <= number; ++i) {
        if (TextLabel* label = RewardedCoins.Get()) label->text = std::to_string(i);
        co_await WaitSeconds{0.0001f};
    }
}

void MyEndGameScreen::CalculateDirectly() {
    // With no reward, or with the count already finished, the label is left as it is; otherwise a
    // defeat could show a 0.
    if (!m_Counter.IsRunning()) return;
    // Stopped before the full amount is written, so the counter cannot overwrite it with a smaller
    // number.
    StopRoutine(m_Counter);
    if (TextLabel* label = RewardedCoins.Get()) label->text = std::to_string(m_CounterTarget);
}

void MyEndGameScreen::EndRun() const {
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->GameOver();
}

void MyEndGameScreen::GoToMainMenu() {
    SafelyUnsubscribe();
    Engine::Current().Scenes().LoadScene(menuSceneName);
    EndRun();
}

void MyEndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    SceneManager& scenes = Engine::Current().Scenes();
    // Restarting means loading the active scene again by its own name.
    scenes.LoadScene(scenes.ActiveSceneName());
    EndRun();
}

void MyEndGameScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    if (!LiveGameManager()) return;
    const LevelItem* next = NextLevel();
    // With no following level the player stays on this screen: no scene is loaded and the run is
    // not ended.
    if (!next) return;
    Engine::Current().Scenes().LoadScene(next->sceneName);
    EndRun();
}

}  // namespace hb

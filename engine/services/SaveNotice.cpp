/*
 * Puts a save failure on screen as a line of text. An exception caught by a writer becomes a
 * SaveProblem in ProblemOf, and Report turns that into the line and shows it. State is kept per
 * engine: which problems were already told, and references to the notice object, which is built at
 * the first report and reused by later ones. A timer component on that object hides it again.
 */
#include "engine/services/SaveNotice.h"

#include <cerrno>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EngineState.h"
#include "engine/services/FileAccess.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace hb {

namespace {

// Hides the notice once its time is up; real time, so a frozen game does not keep it.
class SaveNoticeTimer final : public Component {
public:
    float secondsLeft = SaveNotice::k_ShowSeconds;

private:
    void OnFrame() override {
        // The object is switched off, not destroyed, so the references in NoticeState stay usable
        // and the next new problem only has to refill the line.
        secondsLeft -= Time::UnscaledDeltaTime();
        if (secondsLeft <= 0) Owner().SetActive(false);
    }
};

struct NoticeState {
    uint32_t told = 0;  // one bit per SaveProblem
    Ref<SceneObject> root;
    Ref<TextLabel> line;
    Ref<SaveNoticeTimer> timer;
};

// Above every other canvas, the simulated advert's included: the player must see it.
constexpr int k_SortOrder = 31000;

void Build(Engine& engine, NoticeState& state) {
    SceneObject& root = engine.Scenes().KeptScene().CreateObject(SaveNotice::k_ObjectName);
    root.AddComponent<Canvas>().sortOrder = k_SortOrder;
    state.timer = &root.AddComponent<SaveNoticeTimer>();

    SceneObject& panel = root.CreateChild("Panel");
    auto& rect = panel.AddComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    // Below the strip where menus and HUDs keep their titles, balances and timers, and
    // below the stable's horse name.
    rect.anchoredPosition = {0, -146};
    rect.sizeOffset = {900, 44};
    auto& backing = panel.AddComponent<Image>();
    backing.color = Color{0.12f, 0.08f, 0.06f, 0.88f};
    backing.pointerTarget = false;

    SceneObject& text = panel.CreateChild("Text");
    text.AddComponent<UiRect>().Stretch();
    auto& line = text.AddComponent<TextLabel>();
    line.fontSize = 22;
    line.alignment = TextAlignment::MiddleCenter;
    line.color = Color{1, 0.86f, 0.55f, 1};
    line.pointerTarget = false;
    state.root = &root;
    state.line = &line;
}

}  // namespace

void SaveNotice::Report(SaveProblem problem) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    NoticeState& state = EngineState<NoticeState>(*engine);
    // The enum value is the bit's position: DiskFull (0) gives 1 and NotAllowed (2) gives 4, so
    // told is 5 after both. A repeat returns before it touches the timer and cannot lengthen the
    // notice on show.
    const uint32_t bit = 1u << static_cast<uint32_t>(problem);
    if ((state.told & bit) != 0) return;
    state.told |= bit;
    if (!state.root || !state.line || !state.timer) Build(*engine, state);
    state.line->text = Text(problem);
    // A notice hidden earlier left the timer at or below zero; without this reset the next one
    // would vanish in its first frame.
    state.timer->secondsLeft = k_ShowSeconds;
    state.root->SetActive(true);
    Log::Info("[SAVE] Notice shown: {}", state.line->text);
}

SaveProblem SaveNotice::ProblemOf(const std::exception& error) noexcept {
    // An exception that is not an IoError gives a null pointer here, takes code 0 and ends as
    // WriteFailed. KeptUnreadable never comes from this mapping, so a caller has to pass it to
    // Report itself.
    const auto* io = dynamic_cast<const IoError*>(&error);
    switch (io ? io->Code() : 0) {
        case ENOSPC:
        case EDQUOT: return SaveProblem::DiskFull;
        case EROFS: return SaveProblem::ReadOnly;
        case EACCES:
        case EPERM: return SaveProblem::NotAllowed;
        default: return SaveProblem::WriteFailed;
    }
}

std::string SaveNotice::Text(SaveProblem problem) {
    // This wording stands for WriteFailed, whose case leaves it unchanged.
    const char* why = "the disk reported an error";
    switch (problem) {
        case SaveProblem::DiskFull: why = "the disk is full"; break;
        case SaveProblem::ReadOnly: why = "the disk is read-only"; break;
        case SaveProblem::NotAllowed: why = "the game may not write to its data folder"; break;
        case SaveProblem::KeptUnreadable: why = "a saved file could not be read and is left as it is"; break;
        case SaveProblem::WriteFailed: break;
    }
    return std::string("Progress cannot be saved: ") + why + ".";
}

}  // namespace hb

#pragma once
// The platform's rating prompt, played by the menu: every visit of the menu after a run
// counts, and on the third (`visitsBeforeAsking`) it creates the rating dialogue from its
// template `delaySeconds` after the menu appeared, unless the player chose "never" or the menu's dialog is open at that moment
// (then it asks on a later frame of the same visit, once the dialog has closed). It reads
// the choice: never asks again after "never", a rating or feedback; "not now" starts the
// count again. Rating opens the store page and feedback the feedback page (links of the
// scene). It unsubscribes from the dialogue's event once the choice is in.
#include <string>

#include "game/ui/RateUsDialogue.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

class RatingPrompt : public Component {
public:
    static constexpr const char* k_VisitsKey = "RatingVisits";
    static constexpr const char* k_DoneKey = "RatingNever";

    Ref<RateUsDialogue> dialogueTemplate;
    Ref<TowerDefenseMainMenu> mainMenu;
    Ref<SceneObject> dialogueParent;  // where the copy goes; the scene root when unset
    int32_t visitsBeforeAsking = 3;
    float delaySeconds = 1;  // of the menu's time, so the player sees the menu first
    std::string feedbackLink;

    [[nodiscard]] bool IsShowingDialogue() const { return static_cast<bool>(m_Dialogue); }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Ask();
    void OnRatingCompleted(int32_t choice);
    void StopListening();
    bool m_Due = false;
    float m_Waited = 0;
    Ref<RateUsDialogue> m_Dialogue;
    EventToken m_Token = 0;
};

}  // namespace hb

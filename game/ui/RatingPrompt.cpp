/*
 * Counts menu visits in the preference store and asks for a rating when enough have passed.
 * OnStart decides whether this visit is due, OnFrame waits for the delay and for a free menu, and
 * Ask subscribes to the shared rating event and copies the dialogue. The answer comes back through
 * that event, which updates the stored keys, opens a link if one applies and destroys the copy.
 */
#include "game/ui/RatingPrompt.h"

#include "engine/base/Log.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/services/Links.h"
#include "engine/services/Preferences.h"

namespace hb {

HB_REGISTER(RatingPrompt) {
    type.Base<Component>();
    type.Field("dialogueTemplate", &RatingPrompt::dialogueTemplate);
    type.Field("mainMenu", &RatingPrompt::mainMenu);
    type.Field("dialogueParent", &RatingPrompt::dialogueParent);
    type.Field("visitsBeforeAsking", &RatingPrompt::visitsBeforeAsking);
    type.Field("delaySeconds", &RatingPrompt::delaySeconds);
    type.Field("feedbackLink", &RatingPrompt::feedbackLink);
}

void RatingPrompt::OnStart() {
    if (Preferences::GetInt(k_DoneKey) != 0) return;
    const int32_t visits = Preferences::GetInt(k_VisitsKey) + 1;
    Preferences::SetInt(k_VisitsKey, visits);
    // With the default of 3, stored visits of 2 become 3 and make this visit due.
    m_Due = visits >= visitsBeforeAsking;
}

void RatingPrompt::OnFrame() {
    if (!m_Due) return;
    m_Waited += Time::DeltaTime();
    if (m_Waited < delaySeconds) return;
    if (TowerDefenseMainMenu* menu = mainMenu.Get(); menu && menu->IsModelWindowOpen()) return;
    // Cleared before asking, so a visit makes one attempt even when the template is unset.
    m_Due = false;
    Ask();
}

void RatingPrompt::Ask() {
    RateUsDialogue* original = dialogueTemplate.Get();
    if (!original) {
        Log::Warning("[RATING] '{}' has no rating dialogue template", Owner().name);
        return;
    }
    m_Token = RateUsDialogue::RatingCompleted().Subscribe([this](int32_t choice) { OnRatingCompleted(choice); });
    m_Dialogue = &CopyOf(*original, dialogueParent.Get());
    Log::Info("[RATING] Asking for a rating");
}

void RatingPrompt::OnRatingCompleted(int32_t choice) {
    StopListening();
    if (choice == 1) {
        // The next start counts as visit 1 again, so with the default the question returns on the
        // third visit from now.
        Preferences::SetInt(k_VisitsKey, 0);
    } else {
        Preferences::SetInt(k_DoneKey, 1);
        if (choice == 3 && mainMenu) mainMenu->RateUs();
        if (choice == 2 && !feedbackLink.empty()) Links::Open(feedbackLink);
    }
    Log::Info("[RATING] The player chose {}", choice);
    if (RateUsDialogue* dialogue = m_Dialogue.Get()) Engine::Current().Destroy(&dialogue->Owner());
    m_Dialogue = nullptr;
}

void RatingPrompt::StopListening() {
    // Token 0 marks no subscription, which lets both the answer and OnDestroy call this; the
    // handler captures this object and must not outlive it.
    if (m_Token == 0) return;
    RateUsDialogue::RatingCompleted().Unsubscribe(m_Token);
    m_Token = 0;
}

void RatingPrompt::OnDestroy() { StopListening(); }

}  // namespace hb

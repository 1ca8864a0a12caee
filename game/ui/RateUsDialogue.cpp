/*
 * Turns a slider position into an offer and a button press into a numbered choice. The slider's
 * listener decides which of the two offer buttons shows; each choice, the back key included,
 * deactivates the dialogue's object and then raises one event shared by all dialogues. Enabling
 * takes the back key and disabling releases it, so deactivation also hands the key back.
 */
#include "game/ui/RateUsDialogue.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/ui/BackKey.h"

namespace hb {

HB_REGISTER(RateUsDialogue) {
    type.Base<Component>();
    type.Field("ratingSlider", &RateUsDialogue::ratingSlider);
    type.Field("rateUsButton", &RateUsDialogue::rateUsButton);
    type.Field("feedbackButton", &RateUsDialogue::feedbackButton);
    type.Field("canvas", &RateUsDialogue::canvas);
    type.Method("OnSliderValueChanged", &RateUsDialogue::OnSliderValueChanged);
    type.Method("OnRateUsButtonClick", &RateUsDialogue::OnRateUsButtonClick);
    type.Method("OnFeedbackButtonClick", &RateUsDialogue::OnFeedbackButtonClick);
    type.Method("OnNotNowLaterButtonClick", &RateUsDialogue::OnNotNowLaterButtonClick);
    type.Method("OnNeverButtonClick", &RateUsDialogue::OnNeverButtonClick);
}

// The event is created on first use and outlives each dialogue, so a listener has to unsubscribe
// before it is destroyed.
Event<int32_t>& RateUsDialogue::RatingCompleted() {
    static Event<int32_t> completed;
    return completed;
}

namespace {
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void RateUsDialogue::OnEnable() { TakeBackKey(this); }

void RateUsDialogue::OnDisable() { ReleaseBackKey(this); }

void RateUsDialogue::OnFrame() {
    if (BackKeyPressed(this)) OnNotNowLaterButtonClick();
}

void RateUsDialogue::OnStart() {
    // Neither offer shows until the slider first moves.
    SetShown(rateUsButton, false);
    SetShown(feedbackButton, false);
    if (Slider* slider = ratingSlider.Get())
        m_SliderToken = slider->onValueChanged.AddListener([this](float value) { OnSliderValueChanged(value); });
}

void RateUsDialogue::OnDestroy() {
    // Token 0 means that no listener was added, as when the dialogue is destroyed before its
    // start.
    if (Slider* slider = ratingSlider.Get(); slider && m_SliderToken) slider->onValueChanged.RemoveListener(m_SliderToken);
}

void RateUsDialogue::OnSliderValueChanged(float value) {
    // Halves go to the even neighbour: 2.5 counts as 2, 3.5 and 4.5 as 4.
    const float stars = std::nearbyint(value);
    // After rounding, 3.6 becomes 4 and offers the rating, while 3.4 becomes 3 and offers
    // feedback; one button always replaces the other.
    const bool positive = stars == 4 || stars == 5;
    SetShown(rateUsButton, positive);
    SetShown(feedbackButton, !positive);
}

void RateUsDialogue::Finish(int32_t choice) { RatingCompleted().Raise(choice); }

void RateUsDialogue::OnRateUsButtonClick() {
    Log::Info("Thank you for your positive rating!");
    Owner().SetActive(false);
    // Raised last: a listener may destroy this dialogue in answer to the choice, as RatingPrompt
    // does, so nothing here should use the object afterwards.
    Finish(3);
}

void RateUsDialogue::OnFeedbackButtonClick() {
    Owner().SetActive(false);
    Log::Info("Thank you for your feedback!");
    Finish(2);
}

void RateUsDialogue::OnNotNowLaterButtonClick() {
    Owner().SetActive(false);
    Log::Info("Never!");
    Finish(1);
}

void RateUsDialogue::OnNeverButtonClick() {
    Owner().SetActive(false);
    Log::Info("Never!");
    Finish(0);
}

}  // namespace hb

#pragma once
// The rating dialogue: a star slider; four or five stars offer the store page, fewer offer
// feedback. Each choice closes the dialogue and raises RatingCompleted once with its value:
// 0 never ask again, 1 not now, 2 feedback, 3 rate. While it shows, the back key is its own
// and means "not now".
#include "engine/base/Event.h"
#include "engine/ui/Slider.h"

namespace hb {

class RateUsDialogue : public Component {
public:
    Ref<Slider> ratingSlider;
    Ref<SceneObject> rateUsButton;
    Ref<SceneObject> feedbackButton;
    Ref<SceneObject> canvas;  // authored, not used

    static Event<int32_t>& RatingCompleted();

    void OnSliderValueChanged(float value);
    void OnRateUsButtonClick();
    void OnFeedbackButtonClick();
    void OnNotNowLaterButtonClick();
    void OnNeverButtonClick();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Finish(int32_t choice);
    EventToken m_SliderToken = 0;
};

}  // namespace hb

/*
 * Fills the dialog's labels and manages the click actions of its two buttons. The texts and the
 * actions are set by separate calls, so an opening needs both. ClearActions has to come before
 * SetActions, since adding does not replace what is already there.
 */
#include "game/ui/ModelWindowScripts.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(ModelWindowScripts) {
    type.Base<SimpleMainMenuPage>();
    type.Field("TitleText", &ModelWindowScripts::TitleText);
    type.Field("BodyText", &ModelWindowScripts::BodyText);
    type.Field("AcceptButtonText", &ModelWindowScripts::AcceptButtonText);
    type.Field("DeclineButtonText", &ModelWindowScripts::DeclineButtonText);
    type.Field("AcceptButton", &ModelWindowScripts::AcceptButton);
    type.Field("DeclineButton", &ModelWindowScripts::DeclineButton);
}

namespace {
// A label that is not wired is skipped, so a dialog may leave some out.
void Write(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get()) l->text = text;
}
}  // namespace

void ModelWindowScripts::OpenModelWIndowWithInstrustion(const std::string& title, const std::string& body,
                                                        const std::string& acceptText,
                                                        const std::string& declineText) {
    Write(TitleText, title);
    Write(BodyText, body);
    Write(AcceptButtonText, acceptText);
    Write(DeclineButtonText, declineText);
}

void ModelWindowScripts::ClearActions() {
    if (Button* accept = AcceptButton.Get()) accept->onClick.RemoveAllActions();
    if (Button* decline = DeclineButton.Get()) decline->onClick.RemoveAllActions();
}

// An empty function is not added, because calling an empty std::function on a click would throw.
// That button then keeps just the calls it already has.
void ModelWindowScripts::SetActions(std::function<void()> accept, std::function<void()> decline) {
    if (Button* button = AcceptButton.Get(); button && accept) button->onClick.AddAction(std::move(accept));
    if (Button* button = DeclineButton.Get(); button && decline) button->onClick.AddAction(std::move(decline));
}

}  // namespace hb

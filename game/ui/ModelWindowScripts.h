#pragma once
// The shared confirmation dialog of the menu: a title, a body and two buttons whose texts
// each opening writes. Besides their designer-wired calls, the buttons carry the actions
// of the current opening only (the menu clears the earlier ones when it opens the dialog).
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "game/ui/SimpleMainMenuPage.h"

namespace hb {

class ModelWindowScripts : public SimpleMainMenuPage {
public:
    Ref<TextLabel> TitleText;
    Ref<TextLabel> BodyText;
    Ref<TextLabel> AcceptButtonText;
    Ref<TextLabel> DeclineButtonText;
    Ref<Button> AcceptButton;
    Ref<Button> DeclineButton;

    // Writes the four labels; nothing else.
    void OpenModelWIndowWithInstrustion(const std::string& title, const std::string& body,
                                        const std::string& acceptText, const std::string& declineText);
    // Drops the actions earlier openings added; the designer's calls stay.
    void ClearActions();
    // This opening's actions (either may be empty).
    void SetActions(std::function<void()> accept, std::function<void()> decline);
};

}  // namespace hb

/*
 * Answers whether a named button went down or is held, by combining the on-screen buttons with the
 * input map.
 */
#include "engine/quests/TouchInput.h"

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/quests/TouchButton.h"

namespace hb {
namespace {

enum class Ask { Down, Held };

bool Query(std::string_view buttonName, Ask ask) {
    bool known = false;
    bool answer = false;
    // Buttons may share a name: the answer is true if one of them says so. A disabled one still
    // makes the name known, so no warning follows.
    for (const TouchButton* button : TouchButton::All()) {
        if (button->buttonName != buttonName) continue;
        known = true;
        answer = answer || (ask == Ask::Down ? button->WentDownThisFrame() : button->IsHeld() && button->IsActiveAndEnabled());
    }
    if (Input::State().Map().FindButton(buttonName)) {
        known = true;
        answer = answer || (ask == Ask::Down ? Input::GetButtonDown(buttonName) : Input::GetButton(buttonName));
    }
    if (!known) {
        static std::set<std::string, std::less<>> warned;
        // insert reports true only for a name not seen before, so polling an unknown name each
        // frame logs one warning.
        if (warned.insert(std::string(buttonName)).second)
            Log::Warning("[INPUT] Touch controls: no button is named \"{}\"", buttonName);
    }
    return answer;
}

}  // namespace

bool TouchInput::GetButtonDown(std::string_view buttonName) { return Query(buttonName, Ask::Down); }

bool TouchInput::GetButton(std::string_view buttonName) { return Query(buttonName, Ask::Held); }

}  // namespace hb

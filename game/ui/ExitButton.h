#pragma once
// A quit control for tools outside play: in the running game it switches itself off when
// created, so it is never shown; a click on it ends the application.
#include "engine/ui/Button.h"

namespace hb {

class ExitButton : public Button {
public:
    void Quit();

protected:
    void OnCreate() override;
};

}  // namespace hb

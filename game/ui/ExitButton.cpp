/*
 * Gives the button two ways to end the application: a click action added on creation, and a Quit
 * method that content can call by name.
 */
#include "game/ui/ExitButton.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/services/Application.h"

namespace hb {

HB_REGISTER(ExitButton) {
    type.Base<Button>();
    type.Method("Quit", &ExitButton::Quit);
}

void ExitButton::OnCreate() {
    onClick.AddAction([] { Application::Quit(); });
    // The button stays active only while authoring.
    if (!Engine::Current().IsAuthoring()) Owner().SetActive(false);
}

void ExitButton::Quit() { Application::Quit(); }

}  // namespace hb

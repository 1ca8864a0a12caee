#pragma once
// An engine with scripted input and the UI system installed on a 1280x720 screen, and
// helpers that build small canvases.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/display/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        script = backend.get();
        InstallInput(engine, std::move(backend));
        ui = &InstallUi(engine);
    }

    // A canvas with the reference resolution of the screen (scale 1).
    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        SceneObject& o = Create(name);
        o.AddComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A rectangle of `size` whose bottom-left corner is at `corner` in canvas units.
    static UiRect& Place(SceneObject& o, Vector2 corner, Vector2 size) {
        UiRect* r = o.GetComponent<UiRect>();
        if (!r) r = &o.AddComponent<UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = corner;
        r->sizeOffset = size;
        return *r;
    }
    SceneObject& MakeImage(SceneObject& parent, const std::string& name, Vector2 corner, Vector2 size) {
        SceneObject& o = Create(name, &parent);
        Place(o, corner, size);
        o.AddComponent<Image>();
        return o;
    }
    Button& MakeButton(SceneObject& parent, const std::string& name, Vector2 corner, Vector2 size) {
        return MakeImage(parent, name, corner, size).AddComponent<Button>();
    }
    // Adds events to the script (JSON text of a list of events).
    void Script(const std::string& events) { script->Load(nlohmann::json::parse(events)); }

    ScriptedInputBackend* script = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace hb::test

// Headless UI figures on a canvas of 300 widgets (30 rows of a panel with 4 buttons, each
// button an image with a text label, plus a row label: 30 x (1 + 4 x 2 + 1) = 300).
//   Ui/LayoutAndHitTest300   one layout of the whole canvas plus one hit test (target <= 0.5 ms)
//   Ui/Frame300              the UI system's whole frame step with the mouse over a button
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/display/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

// Builds a headless canvas of rows, labels and buttons and times two paths over it: a refresh
// followed by a hit test, and the UI system's late-frame step fed with a mouse sample. The
// constructor does the whole setup, so creating objects stays outside the timed loops. Each
// benchmark builds its own scene, so neither sees layout or input state left by the other's
// canvas.
struct UiScene {
    hb::Engine engine;
    hb::UiSystem* ui = nullptr;
    int widgets = 0;

    UiScene() {
        hb::Log::SetConsoleEnabled(false);
        engine.Scenes().RegisterScene("Empty", [](hb::Scene&) {});
        engine.Scenes().LoadSceneImmediately("Empty");
        hb::InstallInput(engine, nullptr);
        ui = &hb::InstallUi(engine);
        hb::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<hb::Canvas>();
        for (int row = 0; row < 30; ++row) {
            hb::SceneObject& panel = engine.CreateObject("Row" + std::to_string(row), &canvas);
            auto& r = panel.AddComponent<hb::UiRect>();
            r.anchorMin = {0, 1};
            r.anchorMax = {1, 1};
            r.pivot = {0.5f, 1};
            // Rows hang from the top edge on a pitch of 24 with a height of 22, which leaves a gap
            // of 2; the last row, 29, sits at -696.
            r.anchoredPosition = {0, -24.0f * static_cast<float>(row)};
            r.sizeOffset = {0, 22};
            panel.AddComponent<hb::Image>();
            auto& layout = panel.AddComponent<hb::HorizontalLayoutGroup>();
            layout.spacing = 8;
            layout.childAlignment = hb::UiAlignment::MiddleLeft;
            ++widgets;
            hb::SceneObject& label = engine.CreateObject("Label", &panel);
            label.AddComponent<hb::UiRect>().sizeOffset = {160, 20};
            label.AddComponent<hb::TextLabel>().text = "Row " + std::to_string(row);
            ++widgets;
            for (int b = 0; b < 4; ++b) {
                hb::SceneObject& button = engine.CreateObject("Button" + std::to_string(b), &panel);
                button.AddComponent<hb::UiRect>().sizeOffset = {120, 20};
                button.AddComponent<hb::Image>();
                button.AddComponent<hb::Button>();
                hb::SceneObject& text = engine.CreateObject("Text", &button);
                auto& tr = text.AddComponent<hb::UiRect>();
                tr.Stretch();
                text.AddComponent<hb::TextLabel>().text = "Button";
                // The count is kept by hand next to each creation, so a change to the tree must
                // change it too or the reported counter drifts.
                widgets += 2;
            }
        }
    }
};

void BM_LayoutAndHitTest300(benchmark::State& state) {
    UiScene scene;
    hb::Vector2 p{300, 700};
    for (auto _ : state) {
        scene.ui->Refresh();
        // The result is otherwise unused; this keeps the optimiser from dropping the hit test.
        benchmark::DoNotOptimize(scene.ui->HitTest(p));
        // The height runs 700, 693 and so on down to 7, then starts again at 700: a cycle of 100
        // points, so the average covers many heights and not one lucky spot.
        p.y = p.y > 10 ? p.y - 7 : 700;
    }
    state.counters["widgets"] = scene.widgets;
}
BENCHMARK(BM_LayoutAndHitTest300)->Name("Ui/LayoutAndHitTest300")->Unit(benchmark::kMicrosecond);

void BM_Frame300(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state) {
        hb::InputState& input = hb::Input::State();
        // The sample is opened, filled and closed before the UI step runs. The pointer stays at
        // one point so that passes are alike, and these input calls are part of the measured time.
        input.BeginFrame();
        input.MouseMoved({300, 700});
        input.EndSample();
        scene.ui->OnAfterLateFrame();
    }
    state.counters["widgets"] = scene.widgets;
}
BENCHMARK(BM_Frame300)->Name("Ui/Frame300")->Unit(benchmark::kMicrosecond);

}  // namespace

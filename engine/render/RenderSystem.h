#pragma once
// The engine's drawing step: after the UI has laid itself out (step 6 of the frame) it
// draws the scene through its cameras, then the UI on top, and shows the frame at the
// frame's end. Install it after the UI system so it paints the current layout.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameTarget.h"
#include "engine/render/NavMeshDebugView.h"
#include "engine/render/PassTimer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiDrawList.h"

namespace hb::render {

class Window;

inline constexpr const char* k_DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class RenderSystem final : public EngineSystem {
public:
    // Makes the GL objects and readies the first frame's target for `samples`
    // anti-aliasing samples, on whichever thread holds the window's context (a worker while
    // the engine builds its first scene: nothing here touches the engine). Null with the
    // reason in `error` when the GL objects cannot be made.
    static std::unique_ptr<RenderSystem> Create(Engine& engine, Window& window, int samples, std::string& error);
    // From here on the UI lays text out with the font that draws it; on the engine's
    // thread, before the first frame.
    void InstallTextMeasure();

    ~RenderSystem() override;

    void OnAfterLateFrame() override;
    void OnFrameEnd() override;

    // Writes the next drawn frame to `path` as PNG.
    void RequestScreenshot(std::string path) { m_ScreenshotPath = std::move(path); }
    // The outcome of the last screenshot: true once written; `error` explains a failure.
    [[nodiscard]] bool ScreenshotWritten() const noexcept { return m_ScreenshotWritten; }
    [[nodiscard]] const std::string& ScreenshotError() const noexcept { return m_ScreenshotError; }

    // Draws the navigation mesh over the scene (a debug view; off by default).
    void ShowNavMesh(bool show) noexcept { m_ShowNavMesh = show; }

    // Times the drawing's passes on the GPU from the next frame on (the benchmark's
    // figures; it makes every frame wait for the GPU).
    void EnablePassTiming(bool enabled) noexcept { m_Timer.Enable(enabled); }
    [[nodiscard]] const PassTimer& PassTimes() const noexcept { return m_Timer; }

    [[nodiscard]] const SceneStats& Stats() const noexcept { return m_Scene.Stats(); }
    [[nodiscard]] const UiPainter& Painter() const noexcept { return m_Painter; }

private:
    RenderSystem(Engine& engine, Window& window) : m_Engine(engine), m_Window(window) {}

    Engine& m_Engine;
    Window& m_Window;
    SceneRenderer m_Scene;
    FrameTarget m_Target;
    UiPainter m_Painter;
    NavMeshDebugView m_NavMesh;
    PassTimer m_Timer;
    bool m_ShowNavMesh = false;
    std::vector<UiDrawCommand> m_Ui;
    std::string m_ScreenshotPath;
    std::string m_ScreenshotError;
    bool m_ScreenshotWritten = false;
    bool m_Drew = false;
    bool m_MeasuresText = false;
};

}  // namespace hb::render

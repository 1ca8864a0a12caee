/*
 * Draws a frame in OnAfterLateFrame and presents it in OnFrameEnd, with m_Drew telling the second
 * that there is something to show. The scene goes through the frame target to the window, the UI
 * is painted over it, and timing and any screenshot follow before the swap.
 */
#include "engine/render/RenderSystem.h"

#include "engine/base/Log.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/render/Gl.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/scene/Time.h"
#include "engine/ui/TextMetrics.h"

namespace hb::render {

std::unique_ptr<RenderSystem> RenderSystem::Create(Engine& engine, Window& window, int samples, std::string& error) {
    std::unique_ptr<RenderSystem> system(new RenderSystem(engine, window));
    if (!system->m_Scene.Initialise(error)) return nullptr;
    if (!system->m_Target.Initialise(error)) return nullptr;
    if (!system->m_Painter.Initialise(k_DefaultFontPath, error)) return nullptr;
    if (!system->m_NavMesh.Initialise(error)) return nullptr;
    system->m_Target.Prepare(window.DrawableWidth(), window.DrawableHeight(), samples);
    return system;
}

void RenderSystem::InstallTextMeasure() {
    // The callback keeps a bare pointer to m_Painter, so the destructor must clear it.
    const UiPainter* painter = &m_Painter;
    SetTextMeasure([painter](std::string_view text, float size) { return painter->MeasureText(text, size); });
    m_MeasuresText = true;
}

RenderSystem::~RenderSystem() {
    // A system that never installed the measure, such as one that failed in Create, leaves the
    // current one alone.
    if (m_MeasuresText) SetTextMeasure({});
}

void RenderSystem::OnAfterLateFrame() {
    const int width = m_Window.DrawableWidth();
    const int height = m_Window.DrawableHeight();
    // Returning here leaves m_Drew false and a requested screenshot waiting for the next drawn
    // frame.
    if (width <= 0 || height <= 0) return;  // minimised
    if (!Time::FrameShown()) return;        // a replay's frame run between two shown ones

    m_Target.Begin(width, height, QualitySettings::AntiAliasing());
    m_Scene.Render(m_Engine, width, height, &m_Timer);
    {
        PassScope scope(&m_Timer, DrawPass::Scene);
        if (m_ShowNavMesh) m_NavMesh.Draw(m_Engine);
        // The resolve must come before the UI is painted, and its GPU time counts as the scene's.
        m_Target.End();
    }

    BuildUiDrawList(m_Engine, m_Ui);
    {
        PassScope scope(&m_Timer, DrawPass::Ui);
        m_Painter.Paint(m_Ui, width, height, Time::UnscaledDeltaTime());
    }
    m_Timer.CollectFrame();
    m_Drew = true;

    if (!m_ScreenshotPath.empty()) {
        m_ScreenshotWritten = WriteScreenshot(m_ScreenshotPath, width, height, m_ScreenshotError);
        if (!m_ScreenshotWritten) Log::Error("[RENDER] Screenshot failed: {}", m_ScreenshotError);
        // Cleared after a failure too, so each request is tried once.
        m_ScreenshotPath.clear();
    }
}

void RenderSystem::OnFrameEnd() {
    if (!m_Drew) return;
    m_Window.Present();
    m_Drew = false;
}

}  // namespace hb::render

#pragma once
// The game's window with its OpenGL 3.3 core context. It handles the events that belong
// to the window itself (close button, resizes, F11 for full screen) and hands every event
// on to the input layer.
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace hb::render {

struct WindowOptions {
    std::string title = "Hoofbeat";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    // The smallest window the HUDs are laid out for (4:3); a resizable window stops there.
    int minimumWidth = 800;
    int minimumHeight = 600;
};

class Window {
public:
    // Null with the reason in `error` when there is no display or no suitable GL context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains the event queue. Window events are handled here first; every event is then
    // passed to `forward` (when set).
    void PumpEvents(const std::function<void(const SDL_Event&)>& forward);
    [[nodiscard]] bool CloseRequested() const noexcept { return m_CloseRequested; }
    void RequestClose() noexcept { m_CloseRequested = true; }

    void SetFullScreen(bool fullScreen);
    [[nodiscard]] bool IsFullScreen() const noexcept { return m_FullScreen; }
    // Waits for the display's refresh when `on`; off lets frames run as fast as they can.
    void SetVerticalSync(bool on);

    [[nodiscard]] int DrawableWidth() const noexcept { return m_DrawableWidth; }
    [[nodiscard]] int DrawableHeight() const noexcept { return m_DrawableHeight; }
    void Present();

    // The GL context is current on one thread at a time: the one that opened the window,
    // until it lets go; then whichever thread takes it. Drawing set-up runs on a worker
    // while the engine builds its first scene, and hands the context back.
    void ReleaseContext();
    // False with SDL's reason in `error` when the context cannot be made current here.
    bool TakeContext(std::string& error);

    [[nodiscard]] SDL_Window* Handle() const noexcept { return m_Window; }
    [[nodiscard]] void* GlContext() const noexcept { return m_Context; }
    [[nodiscard]] const std::string& GlDescription() const noexcept { return m_GlDescription; }

private:
    Window() = default;
    void RefreshDrawableSize();
    void ApplySleepTimeout();

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_CloseRequested = false;
    bool m_FullScreen = false;
    int m_DrawableWidth = 0;
    int m_DrawableHeight = 0;
    int m_AppliedSleepTimeout = 0;
    std::string m_GlDescription;
};

}  // namespace hb::render

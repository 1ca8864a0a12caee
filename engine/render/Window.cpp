#include "engine/render/Window.h"

#include <SDL.h>

#include <string>

#include "engine/display/Screen.h"
#include "engine/services/ScreenSleep.h"
#include "engine/render/Gl.h"

namespace hb::render {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that draw nowhere; a player would see
    // nothing, so that counts as no display unless someone asked for such a driver.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        error = "no display found (SDL could only offer its '" + driver + "' video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Anti-aliasing happens in an off-screen target that quality levels can resize, so
    // the window itself needs no samples.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* handle = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!handle) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(handle, options.minimumWidth, options.minimumHeight);
    SDL_GLContext context = SDL_GL_CreateContext(handle);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(handle);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(handle, context);

    std::unique_ptr<Window> window(new Window());
    window->m_Window = handle;
    window->m_Context = context;
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    window->m_GlDescription = text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
    window->SetVerticalSync(true);
    window->RefreshDrawableSize();
    window->ApplySleepTimeout();
    return window;
}

Window::~Window() {
    if (m_Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshDrawableSize() {
    SDL_GL_GetDrawableSize(m_Window, &m_DrawableWidth, &m_DrawableHeight);
    Screen::SetSize(m_DrawableWidth, m_DrawableHeight);
}

void Window::PumpEvents(const std::function<void(const SDL_Event&)>& forward) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: m_CloseRequested = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_CloseRequested = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshDrawableSize();
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) Screen::SetFullScreen(!m_FullScreen);
                break;
            default: break;
        }
        if (forward) forward(event);
    }
    // Game code may ask for full screen too (an options page); the window follows.
    if (Screen::FullScreen() != m_FullScreen) SetFullScreen(Screen::FullScreen());
    if (ScreenSleep::Timeout() != m_AppliedSleepTimeout) ApplySleepTimeout();
}

void Window::ApplySleepTimeout() {
    // A desktop has no per-app dimming time-out; "never sleep" holds the screen saver off
    // and anything else hands the decision back to the system.
    m_AppliedSleepTimeout = ScreenSleep::Timeout();
    if (m_AppliedSleepTimeout == ScreenSleep::NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void Window::SetFullScreen(bool fullScreen) {
    // Desktop full screen keeps the display mode, so switching is quick and safe.
    if (SDL_SetWindowFullscreen(m_Window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_FullScreen = fullScreen;
    Screen::SetFullScreen(m_FullScreen);
    RefreshDrawableSize();
}

void Window::SetVerticalSync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Adaptive sync first (no stall on a late frame), then plain.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::Present() { SDL_GL_SwapWindow(m_Window); }

void Window::ReleaseContext() { SDL_GL_MakeCurrent(m_Window, nullptr); }

bool Window::TakeContext(std::string& error) {
    if (SDL_GL_MakeCurrent(m_Window, static_cast<SDL_GLContext>(m_Context)) == 0) return true;
    error = std::string("the GL context cannot be made current: ") + SDL_GetError();
    return false;
}

}  // namespace hb::render

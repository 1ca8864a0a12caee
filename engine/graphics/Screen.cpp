/*
 * Keeps one process-wide record of screen size, full-screen flag and target frame rate. The
 * setters only write that record and the getters only read it; nothing here touches a window.
 */
#include "engine/graphics/Screen.h"

namespace hb {
namespace {
struct ScreenState {
    int width = Screen::k_DefaultWidth;
    int height = Screen::k_DefaultHeight;
    bool fullScreen = false;
    int targetFrameRate = 60;
};
ScreenState s_Screen;
}  // namespace

int Screen::Width() noexcept { return s_Screen.width; }
int Screen::Height() noexcept { return s_Screen.height; }
void Screen::SetSize(int width, int height) noexcept {
    // Each side is raised to at least 1: SetSize(0, -5) stores 1 by 1.
    s_Screen.width = width < 1 ? 1 : width;
    s_Screen.height = height < 1 ? 1 : height;
}
bool Screen::FullScreen() noexcept { return s_Screen.fullScreen; }
void Screen::SetFullScreen(bool fullScreen) noexcept { s_Screen.fullScreen = fullScreen; }
int Screen::TargetFrameRate() noexcept { return s_Screen.targetFrameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) noexcept { s_Screen.targetFrameRate = framesPerSecond; }
void Screen::Reset() noexcept { s_Screen = ScreenState{}; }

}  // namespace hb

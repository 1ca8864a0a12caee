/*
 * Keeps the size, full-screen wish and frame-rate target in a ScreenState per engine; every
 * function goes through S(), so it acts on the engine current at that moment.
 */
#include "engine/display/Screen.h"

#include "engine/scene/EngineState.h"

namespace hb {
namespace {
struct ScreenState {
    int width = Screen::k_DefaultWidth;
    int height = Screen::k_DefaultHeight;
    bool fullScreen = false;
    int targetFrameRate = 60;
};
ScreenState& S() { return CurrentEngineState<ScreenState>(); }
}  // namespace

int Screen::Width() noexcept { return S().width; }
int Screen::Height() noexcept { return S().height; }
void Screen::SetSize(int width, int height) noexcept {
    // The lower bound keeps Camera::Aspect from dividing by zero: SetSize(800, 0) stores 800 by 1.
    S().width = width < 1 ? 1 : width;
    S().height = height < 1 ? 1 : height;
}
bool Screen::FullScreen() noexcept { return S().fullScreen; }
void Screen::SetFullScreen(bool fullScreen) noexcept { S().fullScreen = fullScreen; }
int Screen::TargetFrameRate() noexcept { return S().targetFrameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) noexcept { S().targetFrameRate = framesPerSecond; }
void Screen::Reset() noexcept { S() = ScreenState{}; }

}  // namespace hb

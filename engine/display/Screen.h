#pragma once
// The display as the game sees it: the size of the drawing area in pixels, the full-screen
// wish and the frame-rate target (the sleep time-out is ScreenSleep, in services/). The
// window keeps the size true; a headless run keeps the default size so screen-space maths
// matches a real run. Each engine has a screen of its own that starts at the defaults.
namespace hb {

class Screen {
public:
    static constexpr int k_DefaultWidth = 1280;
    static constexpr int k_DefaultHeight = 720;

    [[nodiscard]] static int Width() noexcept;
    [[nodiscard]] static int Height() noexcept;
    // Called by the window when its drawable size changes; sizes below 1 pixel become 1.
    static void SetSize(int width, int height) noexcept;

    [[nodiscard]] static bool FullScreen() noexcept;
    static void SetFullScreen(bool fullScreen) noexcept;

    // Frames per second the main loop aims at; 0 or less lets it run as fast as it can
    // (the app then waits for the display's refresh).
    [[nodiscard]] static int TargetFrameRate() noexcept;
    static void SetTargetFrameRate(int framesPerSecond) noexcept;

    // Back to the start-up values.
    static void Reset() noexcept;
};

}  // namespace hb

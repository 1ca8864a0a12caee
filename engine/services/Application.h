#pragma once
// Ending the application. A request is only remembered here: the frame loops (windowed and
// headless) look at it after each frame and stop there, so the frame that asked still
// finishes its steps, its end-of-frame work and its save writes, and the program exits
// with success.
namespace hb {

class Application {
public:
    // Asks the loops to stop after the current frame. Asking again changes nothing.
    static void Quit() noexcept;
    [[nodiscard]] static bool QuitRequested() noexcept;
    // Forgets a request; for tests and for a loop that starts again.
    static void ResetQuitRequest() noexcept;
};

}  // namespace hb

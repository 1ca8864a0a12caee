/*
 * Collects SDL events as the app hands them over and turns them into InputState changes when the
 * frame is sampled. HandleEvent only filters and copies; Poll takes the whole queue and passes
 * each event to Apply in order of arrival, which keeps a press ahead of its release. Apply
 * converts positions to pixels and maps SDL's keys and buttons to the engine's, with controller
 * buttons travelling as keys. Controllers are opened at construction or when plugged in, and stay
 * open until the backend is destroyed.
 */
#include "engine/input/sdl/SdlInputBackend.h"

#include "engine/display/Screen.h"

namespace hb {

SdlInputBackend::SdlInputBackend() {
    // Without the controller subsystem there is nothing to list, and the backend works with the
    // other devices alone.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i))
                if (SDL_GameController* c = SDL_GameControllerOpen(i)) m_Controllers.push_back(c);
}

SdlInputBackend::~SdlInputBackend() {
    // One close for each successful open. SDL counts opens of the same controller, so one that was
    // listed twice still balances.
    for (SDL_GameController* c : m_Controllers) SDL_GameControllerClose(c);
}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEADDED:
        // The event is copied whole. SDL 2 keeps typed text in an array inside the event, so the
        // text stays valid until Poll.
        case SDL_WINDOWEVENT: m_Queue.push_back(event); break;
        default: break;
    }
}

void SdlInputBackend::Poll(InputState& state) {
    // A desktop always has a pointer; SDL reports none on phones until one moves.
    if (!state.MousePresent() && SDL_GetMouseFocus()) state.MousePresence(true);
    std::vector<SDL_Event> events;
    // Swapping leaves the member queue empty before anything is applied, so no event is handled
    // twice.
    events.swap(m_Queue);
    for (const SDL_Event& e : events) Apply(e, state);
}

// Scales window points to screen pixels and turns y upward. In an 800 x 600 window with a 1600 x
// 1200 screen both scales are 2, so (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 SdlInputBackend::ToPixels(Uint32 windowId, int x, int y) const {
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // A window that is gone or has no size leaves the scale at 1, which also avoids dividing
        // by zero.
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::Width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::Height()) / static_cast<float>(wh);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

void SdlInputBackend::Apply(const SDL_Event& e, InputState& state) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            state.KeyChanged(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT: state.TextTyped(e.text.text); return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            state.MouseMoved(ToPixels(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = -1;
            // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1
            // and middle as 2, so the numbers cannot simply be shifted.
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: b = 0; break;
                case SDL_BUTTON_RIGHT: b = 1; break;
                case SDL_BUTTON_MIDDLE: b = 2; break;
                case SDL_BUTTON_X1: b = 3; break;
                case SDL_BUTTON_X2: b = 4; break;
                default: return;
            }
            // The event carries its own position, applied before the button so that the press is
            // seen where it happened even without a motion event.
            state.MouseMoved(ToPixels(e.button.windowID, e.button.x, e.button.y));
            state.MouseButtonChanged(b, e.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL marks a wheel whose values arrive reversed, as with natural scrolling;
            // multiplying by -1 gives both settings the same sign, so a flipped y of 1 becomes -1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.MouseWheel({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window from the top-left, so no
            // window scale is needed. On a 1600 x 1200 screen (0.25, 0.25) becomes (400, 900).
            const Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                            (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger ids are 64-bit and arbitrary; the game wants small, stable numbers.
            state.TouchChanged(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, p);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            state.KeyChanged(FromSdlController(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            // Full deflection, 32767, becomes 1, and 16384 becomes about 0.5. No dead zone is
            // applied here.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: state.PadAxisChanged(PadAxis::LeftX, v); break;
                // SDL's vertical axes grow downward; negating them makes up positive, in line with
                // positions measured from the bottom.
                case SDL_CONTROLLER_AXIS_LEFTY: state.PadAxisChanged(PadAxis::LeftY, -v); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: state.PadAxisChanged(PadAxis::RightX, v); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: state.PadAxisChanged(PadAxis::RightY, -v); break;
                // SDL reports the triggers as axes as well, and they are dropped here.
                default: break;
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, the very thing both calls expect, not the
            // instance id other controller events carry. A controller has to be open before SDL
            // sends its buttons and axes.
            if (SDL_IsGameController(e.cdevice.which))
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) m_Controllers.push_back(c);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_ENTER) state.MousePresence(true);
            return;
        default: return;
    }
}

Key SdlInputBackend::FromSdl(SDL_Keycode k) noexcept {
    // These three ranges need Key to list its letters, digits and function keys without gaps and
    // in SDL's order. SDLK_c is 2 past SDLK_a, so it gives the key 2 past Key::A. Keycodes follow
    // the keyboard layout, not the physical position.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        // Apply does not filter this out: an unmapped key still reaches KeyChanged, as Key::None.
        default: return Key::None;
    }
}

// Buttons are named by SDL's standard controller layout, so the mapping does not depend on the
// make of the pad; buttons not listed give Key::None.
Key SdlInputBackend::FromSdlController(Uint8 button) noexcept {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
        case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
        default: return Key::None;
    }
}

}  // namespace hb

#pragma once
// Keyboard, mouse, finger and controller events from SDL. The app owns the event pump and
// hands every event here (HandleEvent); the events wait until the next frame's sample so
// that "went down this frame" covers exactly what arrived since the last frame.
//
// SDL measures from the top-left in window points; positions are turned into drawable
// pixels from the bottom-left. Mouse events that SDL makes up from touches are dropped
// (the fingers arrive themselves), as are key repeats.
#include <SDL.h>

#include <vector>

#include "engine/input/InputBackend.h"

namespace hb {

class SdlInputBackend final : public InputBackend {
public:
    SdlInputBackend();
    ~SdlInputBackend() override;

    // Queues an event for the next sample; events that are not input are ignored.
    void HandleEvent(const SDL_Event& event);
    void Poll(InputState& state) override;

    // The SDL key for a key of the map, and back (Key::None when there is none).
    [[nodiscard]] static Key FromSdl(SDL_Keycode key) noexcept;
    [[nodiscard]] static Key FromSdlController(Uint8 button) noexcept;

private:
    void Apply(const SDL_Event& event, InputState& state);
    [[nodiscard]] Vector2 ToPixels(Uint32 windowId, int x, int y) const;

    std::vector<SDL_Event> m_Queue;
    std::vector<SDL_GameController*> m_Controllers;
};

}  // namespace hb

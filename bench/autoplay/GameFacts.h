#pragma once
// What several checkers ask of the game: is it held still by a pause or an end screen, and
// is a slow-motion clip under a playing timeline's head. Read from the components' public
// state only, so the answers are the player's view of the game.
namespace hb {
class Engine;
}

namespace hb::autoplay {

// A pause menu or pause state is open, or a level (checkpoint or battle) is over.
[[nodiscard]] bool GameHeld(Engine& engine);
// A playing timeline has a time-dilation clip under its play head.
[[nodiscard]] bool InSlowMotionClip(Engine& engine);

}  // namespace hb::autoplay

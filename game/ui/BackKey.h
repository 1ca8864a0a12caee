#pragma once
// The device's back key (Escape) has one owner per frame. A focused text field or an open
// drop-down takes it to end its own editing, and a showing advert takes it to close; only
// when none of them does is it the menu's to walk its pages or the level's to pause.
namespace hb {

// True when the back key went down this frame and nothing else owns it.
[[nodiscard]] bool BackKeyPressed();

}  // namespace hb

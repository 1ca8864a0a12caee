#pragma once
// The device's back key (Escape) has one owner per frame. A focused text field or an open
// drop-down takes it to end its own editing, and a showing advert takes it to close. After
// them, a pop-up that took the key while it shows (the rating dialogue) gets it before the
// menu or the level underneath; the last one to take it is first.
namespace hb {

class Object;

// True when the back key went down this frame and it is `asker`'s: nothing above owns it
// and no pop-up took it, or `asker` is the pop-up that took it last.
[[nodiscard]] bool BackKeyPressed(const Object* asker = nullptr);

// True while a pop-up (or a cutscene) other than `asker` holds the key: a pause button that
// Escape also is must leave the press to it.
[[nodiscard]] bool BackKeyBusy(const Object* asker = nullptr);

// A pop-up takes the key while it shows and gives it back when it goes.
void TakeBackKey(const Object* owner);
void ReleaseBackKey(const Object* owner);

}  // namespace hb

#include "game/ui/PauseHud.h"

namespace hb {

namespace {

// Both slots keep a liveness handle, so a HUD or session destroyed without unregistering
// reads as absent rather than as a dangling pointer.
template <typename T>
struct Slot {
    Ref<T> current;
    T* Get() const { return current.Get(); }
    void Set(T* value) { current = value; }
    void Clear(T* value) {
        if (current.Unchecked() == value) current = nullptr;
    }
};

Slot<IPauseHud>& HudSlot() {
    static Slot<IPauseHud> slot;
    return slot;
}

Slot<IRunSession>& SessionSlot() {
    static Slot<IRunSession> slot;
    return slot;
}

}  // namespace

IPauseHud* PauseHud::Current() { return HudSlot().Get(); }
void PauseHud::Register(IPauseHud* hud) { HudSlot().Set(hud); }
void PauseHud::Unregister(IPauseHud* hud) { HudSlot().Clear(hud); }

IRunSession* RunSession::Current() { return SessionSlot().Get(); }
void RunSession::Register(IRunSession* session) { SessionSlot().Set(session); }
void RunSession::Unregister(IRunSession* session) { SessionSlot().Clear(session); }

}  // namespace hb

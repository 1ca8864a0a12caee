#pragma once
// What the pause menu needs of a level's HUD: its state, a way to set it, and the notice
// of its changes. The battle HUD registers itself as the current one while it lives;
// checkpoint levels have none, and the pause menu then stands on its own.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"

namespace hb {

enum class HudState { Normal, Building, Paused, GameOver, BuildingWithDrag };

class IPauseHud {
public:
    virtual ~IPauseHud() = default;
    [[nodiscard]] virtual HudState state() const = 0;
    virtual void SetState(HudState newState) = 0;
    // Raised with the old and the new state.
    virtual Event<HudState, HudState>& stateChanged() = 0;
};

class PauseHud {
public:
    // The registered HUD, or null once it is destroyed (or when none registered).
    [[nodiscard]] static IPauseHud* Current();
    // The HUD registers itself when created; registering null (or another HUD) replaces it.
    static void Register(IPauseHud* hud);
    // Clears the slot when `hud` still holds it.
    static void Unregister(IPauseHud* hud);
};

// The long-lived run manager, as the pause menu ends a run: the checkpoint levels' session
// manager registers itself here.
class IRunSession {
public:
    virtual ~IRunSession() = default;
    virtual void GameOver() = 0;
};

class RunSession {
public:
    [[nodiscard]] static IRunSession* Current();
    static void Register(IRunSession* session);
    static void Unregister(IRunSession* session);
};

}  // namespace hb

#pragma once
// A world object's dispatcher of commands: handlers on the object register their
// interaction under a command type, senders call Receive. Callbacks run in registration
// order (registering twice calls twice). A handler that registers or removes handlers
// while a command is being delivered changes the lists for the next delivery only, and a
// handler destroyed meanwhile is skipped. Removing from a type nobody registered does
// nothing.
#include <map>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "game/world/GameCommandType.h"

namespace hb {

class GameCommandHandler;

class GameCommandReceiver final : public Component {
    HB_REFLECT(GameCommandReceiver)

public:
    void Register(GameCommandType type, GameCommandHandler& handler);
    void Receive(GameCommandType type);
    void Remove(GameCommandType type, GameCommandHandler& handler);
    // For wired events: the command's name ("Open").
    void ReceiveNamed(const std::string& command);

    [[nodiscard]] int HandlerCount(GameCommandType type) const;

private:
    struct Callback {
        const GameCommandHandler* key;  // identity only, for Remove (a dying handler's Ref reads empty)
        Ref<GameCommandHandler> handler;
    };
    std::map<GameCommandType, std::vector<Callback>> m_Handlers;
};

}  // namespace hb

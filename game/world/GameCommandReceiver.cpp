/*
 * Keeps a list of handlers for each command type and calls them when that command arrives, by
 * value or by name. Handlers add and remove themselves through Register and Remove, and both ways
 * of receiving end in Receive.
 */
#include "game/world/GameCommandReceiver.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/world/GameCommandHandler.h"

namespace hb {

HB_REGISTER(GameCommandReceiver) {
    RegisterEnum<GameCommandType>({{"None", GameCommandType::None},
                                   {"Activate", GameCommandType::Activate},
                                   {"Deactivate", GameCommandType::Deactivate},
                                   {"Open", GameCommandType::Open},
                                   {"Close", GameCommandType::Close},
                                   {"Spawn", GameCommandType::Spawn},
                                   {"Destroy", GameCommandType::Destroy},
                                   {"Start", GameCommandType::Start},
                                   {"Stop", GameCommandType::Stop}});
    type.Base<Component>();
    type.Method("Receive", &GameCommandReceiver::ReceiveNamed);
}

// The first registration under a type creates its list. Nothing checks for duplicates, so a
// handler registered twice is held twice.
void GameCommandReceiver::Register(GameCommandType type, GameCommandHandler& handler) {
    m_Handlers[type].push_back({&handler, Ref<GameCommandHandler>(&handler)});
}

void GameCommandReceiver::Receive(GameCommandType type) {
    auto found = m_Handlers.find(type);
    if (found == m_Handlers.end()) return;
    // A copy: the callbacks may change the lists.
    const std::vector<Callback> callbacks = found->second;
    // Each Ref is resolved just before its call, so a handler destroyed by an earlier one reads
    // empty and is skipped. One that was only removed meanwhile is still in the copy and is called
    // this time.
    for (const Callback& callback : callbacks)
        if (GameCommandHandler* h = callback.handler.Get()) h->PerformInteraction();
}

// Takes out just the first match, so a handler registered twice needs two calls. An emptied list
// stays in the map and counts as 0.
void GameCommandReceiver::Remove(GameCommandType type, GameCommandHandler& handler) {
    auto found = m_Handlers.find(type);
    if (found == m_Handlers.end()) return;
    auto& list = found->second;
    auto it = std::find_if(list.begin(), list.end(), [&](const Callback& c) { return c.key == &handler; });
    if (it != list.end()) list.erase(it);
}

// The match is exact, capitals included: "Open" is delivered, "open" only logs the warning.
void GameCommandReceiver::ReceiveNamed(const std::string& command) {
    for (auto& [text, value] : EnumNames<GameCommandType>::Table())
        if (text == command) {
            Receive(value);
            return;
        }
    Log::Warning("'{}' is not a game command (on '{}')", command, Owner().name);
}

int GameCommandReceiver::HandlerCount(GameCommandType type) const {
    auto found = m_Handlers.find(type);
    return found == m_Handlers.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace hb

#pragma once
// Plays effect events of the character's EffectEvents when its animator enters or leaves
// the state this behaviour sits on, each list in the order authored.
#include <string>
#include <vector>

#include "engine/anim/StateBehaviour.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

class EffectEvents;

enum class EventType { ENTER = 0, EXIT = 1 };

struct EventInstance {
    HB_REFLECT(EventInstance)
    std::string eventName;
    bool invert = false;
    EventType eventType = EventType::ENTER;
};

class EffectStateMachineBehavior final : public StateBehaviour {
    HB_REFLECT(EffectStateMachineBehavior)

public:
    std::vector<EventInstance> events;

    void Link(EffectEvents& effects);
    void OnCreated(Animator& animator) override;
    void OnStateEntered(Animator& animator, const StateInfo& state) override;
    void OnStateExited(Animator& animator, const StateInfo& state) override;

private:
    void Split();
    void PlayAll(const std::vector<EventInstance>& list);

    Ref<EffectEvents> m_Effects;
    std::vector<EventInstance> m_EnterEvents;
    std::vector<EventInstance> m_ExitEvents;
};

}  // namespace hb

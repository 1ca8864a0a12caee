#pragma once
// Named visual effects of a character, switched from its animator's states: an event
// names objects to switch on or off, and plays the particles under each one it switches
// on. Events are looked up by name (a later event of the same name replaces an earlier
// one), so two names can never stand for each other.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

class Animator;
class ParticleSystem;
class SceneObject;

struct EventTarget {
    HB_REFLECT(EventTarget)
    Ref<SceneObject> targetObject;
    bool state = true;
    Ref<ParticleSystem> particlesystem;  // found at start
};

struct EventData {
    HB_REFLECT(EventData)
    std::string eventName;
    std::vector<EventTarget> targets;
};

class EffectEvents final : public Component {
    HB_REFLECT(EffectEvents)

public:
    std::vector<EventData> events;

    void PlayEvent(const std::string& eventName, bool inverted);
    // For wired events: normal play.
    void Play(const std::string& eventName) { PlayEvent(eventName, false); }

protected:
    void OnStart() override;

private:
    std::map<std::string, size_t> m_EventLookup;  // name -> index into events
    Ref<Animator> m_Animator;
};

}  // namespace hb

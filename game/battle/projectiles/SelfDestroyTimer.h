#pragma once
// Gives a pooled effect a lifetime: each time it is switched on it counts `time` seconds,
// then raises `death` and returns its object to the pool.
#include <optional>

#include "engine/base/Component.h"
#include "engine/content/WiredEvent.h"
#include "game/core/Timer.h"

namespace hb {

class SelfDestroyTimer : public Component {
public:
    float time = 5;  // seconds
    WiredEvent death;

protected:
    void OnEnable() override;
    void OnFrame() override;
    virtual void OnTimeEnd();

    // Inside the component, so the frame's tick reads no other block.
    std::optional<Timer> timer;
};

}  // namespace hb

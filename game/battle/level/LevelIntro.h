#pragma once
// What a battle waits for before building starts; the timed intro simply waits.
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "game/core/Timer.h"

namespace hb {

class LevelIntro : public Component {
public:
    Event<> introCompleted;

protected:
    void SafelyCallIntroCompleted();
};

class TimedLevelIntro : public LevelIntro {
public:
    float time = 5;  // seconds

protected:
    void OnCreate() override;
    // The timer is dropped once it has fired, so the intro completes exactly once.
    void OnFrame() override;

private:
    std::unique_ptr<Timer> m_Timer;
};

}  // namespace hb

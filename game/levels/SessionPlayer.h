#pragma once
// Hands the horse being ridden to the long-lived play manager when it starts, so the
// manager's weak reference always names the current level's horse.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"

namespace hb {

class SessionPlayer final : public Component {
protected:
    void OnStart() override;
};

}  // namespace hb

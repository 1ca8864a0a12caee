#pragma once
// A component that counts every physics notice it receives, as game components take them.
#include "engine/base/Component.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsTypes.h"

namespace hb::bench {

class NoticeCounter : public Component {
public:
    int notices = 0;

protected:
    void OnTriggerEntered(CollisionShape&) override { ++notices; }
    void OnTriggerExited(CollisionShape&) override { ++notices; }
    void OnCollided(const Collision&) override { ++notices; }
};

}  // namespace hb::bench

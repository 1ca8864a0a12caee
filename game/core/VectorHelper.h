#pragma once
// Averages over lists of components. Absent entries count in the divisor, so an average
// over a partly emptied list drifts towards the origin, and an empty list gives NaN.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/PhysicsBody.h"

namespace hb {

struct VectorHelper {
    template <typename C>
    static Vector3 FindAveragePosition(const std::vector<C*>& components) {
        Vector3 sum{0};
        for (C* c : components)
            if (IsAlive(c)) sum += c->GetTransform().Position();
        return sum / static_cast<float>(components.size());
    }

    // Entries whose object carries no physics body add nothing but still count.
    template <typename C>
    static Vector3 FindAverageVelocity(const std::vector<C*>& components) {
        Vector3 sum{0};
        for (C* c : components)
            if (IsAlive(c))
                if (const PhysicsBody* body = c->Owner().template GetComponent<PhysicsBody>()) sum += body->Velocity();
        return sum / static_cast<float>(components.size());
    }
};

}  // namespace hb

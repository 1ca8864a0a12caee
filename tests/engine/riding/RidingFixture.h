/*
 * Sets up a physics world with flat ground and builds horses on request, then drives them through
 * scripted key events. A test puts its starting values into the stamina and health variables,
 * calls MakeHorse, loads a key event and steps time forward for it to act. The rider's input state
 * is shared between tests, so it is reset both before and after each one.
 */
#pragma once
// A horse on flat ground: a dynamic capsule with the riding controller, ridden with
// scripted keys held and let go.
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/riding/FloatVariable.h"
#include "engine/riding/HorseRider.h"
#include "engine/riding/RiderInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {

class RidingFixture : public UiFixture {
protected:
    static constexpr int kHorseLayer = 8;

    RidingFixture() {
        RiderInput::Reset();
        InstallPhysics(engine);
        SceneObject& ground = Create("Ground");
        auto& box = ground.AddComponent<BoxShape>();
        // One unit thick and centred at -0.5, so the top surface lies at height 0.
        box.size = {400, 1, 400};
        box.center = {0, -0.5f, 0};
    }
    ~RidingFixture() override { RiderInput::Reset(); }

    HorseRider& MakeHorse(Vector3 at = {0, 0, 0}) {
        SceneObject& o = Create("Horse");
        // Kept inactive while it is put together, so that the rider is switched on only after its
        // body, shape and variables are in place.
        o.SetActive(false);
        o.layer = kHorseLayer;
        o.GetTransform().SetPosition(at);
        auto& body = o.AddComponent<PhysicsBody>();
        body.mass = 450;
        auto& capsule = o.AddComponent<CapsuleShape>();
        // With a radius of 0.6 the capsule's underside is 0.02 above the object's origin.
        capsule.center = {0, 0.62f, 0};
        capsule.radius = 0.6f;
        capsule.height = 2.4f;
        capsule.axis = CapsuleAxis::Z;
        auto& rider = o.AddComponent<HorseRider>();
        // The variables belong to the fixture, so two horses in one test share them.
        rider.staminaVariable = &stamina;
        rider.healthVariable = &health;
        o.SetActive(true);
        return rider;
    }
    // Adding a half rounds to the nearest step; a quotient of 29.9999 would otherwise be cut to
    // 29.
    void Seconds(float s) { Step(static_cast<int>(s / kDelta + 0.5f)); }
    // The key stays down until Release is called for it.
    void Hold(const std::string& key) { script->Load(nlohmann::json::array({{{"time", 0}, {"keyDown", key}}})); }
    void Release(const std::string& key) { script->Load(nlohmann::json::array({{{"time", 0}, {"keyUp", key}}})); }
    void Tap(const std::string& key) { script->Load(nlohmann::json::array({{{"time", 0}, {"key", key}}})); }

    FloatVariable stamina;
    FloatVariable health;
};

}  // namespace hb::test

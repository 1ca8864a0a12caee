/*
 * Two ways lead to the same result: the trigger, which first checks that a rider entered, and
 * Collect, which other code may call directly. Collect ends by switching the object off, and that
 * inactive state is what marks the pick-up as taken.
 */
#include "game/levels/Pickup.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include "engine/base/SceneObject.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/riding/HorseRider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "game/levels/LevelManagerNew.h"

namespace hb {

HB_REGISTER(Pickup) {
    type.Base<Component>();
    type.Field("sound", &Pickup::sound);
    type.Field("sounds", &Pickup::sounds);
    type.Field("coins", &Pickup::coins);
    type.Field("spin", &Pickup::spin);
    type.Field("pickedUp", &Pickup::pickedUp);
    type.Method("Collect", &Pickup::Collect);
}

void Pickup::OnFrame() {
    // Scaled by frame time: a spin of 90 turns 1.8 degrees in a frame of 0.02 seconds.
    if (spin != 0) GetTransform().SetRotation(GetTransform().Rotation() * math::Euler(0, spin * Time::DeltaTime(), 0));
}

void Pickup::OnTriggerEntered(CollisionShape& other) {
    const PhysicsBody* body = other.AttachedBody();
    // The shape may sit on a different object than its body, so the body's owner is preferred, and
    // the rider is then searched for from there upwards.
    const SceneObject& visitor = body ? body->Owner() : other.Owner();
    if (!visitor.GetComponentInParent<HorseRider>()) return;
    Collect();
}

void Pickup::Collect() {
    // A pick-up already taken is inactive, so a later call neither pays nor plays again.
    if (!Owner().ActiveInHierarchy()) return;
    // Copies made at run time (tunnel coins) cannot name the scene's sound set.
    if (!sounds) sounds = Engine::Current().FindComponent<SoundSet>();
    if (SoundSet* set = sounds.Get(); set && !sound.empty()) set->PlayOneShot(sound);
    // With no level manager or no currency the coins are skipped, but the pick-up is still taken.
    if (coins != 0 && LevelManagerNew::instanceExists())
        if (Currency* money = LevelManagerNew::instance()->currency()) money->AddCurrency(coins);
    pickedUp.Invoke();
    Owner().SetActive(false);
}

}  // namespace hb

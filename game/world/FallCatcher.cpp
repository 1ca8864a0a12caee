/*
 * Each frame this compares the ridden horse and the dynamic bodies with one catch height, which
 * Measure refreshes on a timer before the test. A horse below it raises an event for the scene to
 * act on; other bodies are deactivated.
 */
#include "game/world/FallCatcher.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/riding/HorseRider.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(FallCatcher) {
    type.Base<Component>();
    type.Field("margin", &FallCatcher::margin);
    type.Field("fell", &FallCatcher::fell);
}

// With the lowest scenery at -5 and a margin of 2, the catch height becomes -7. Without scenery
// the old height stays but m_HasFloor goes false, so OnFrame stops before using it.
void FallCatcher::Measure() {
    m_SinceMeasured = 0;
    const std::optional<float> lowest = PhysicsWorld::For(Owner()).LowestSceneryHeight();
    m_HasFloor = lowest.has_value();
    if (lowest) m_CatchHeight = *lowest - margin;
}

void FallCatcher::OnFrame() {
    m_SinceMeasured += Time::DeltaTime();
    // The timer starts at k_MeasureEvery, so the first frame measures before anything is tested.
    if (m_SinceMeasured >= k_MeasureEvery) Measure();
    if (!m_HasFloor) return;
    HorseRider* ridden = HorseRider::Current();
    if (ridden && !m_RiderFell && ridden->GetTransform().Position().y < m_CatchHeight) {
        m_RiderFell = true;
        Log::Info("[WORLD] '{}' fell out of the world below {}", ridden->Owner().name, m_CatchHeight);
        fell.Invoke();
    }
    // One frame handles at most 16 bodies.
    std::array<PhysicsBody*, 16> below{};
    const int count = PhysicsWorld::For(Owner()).BodiesBelow(m_CatchHeight, below);
    for (int i = 0; i < count; ++i) {
        SceneObject& gone = below[static_cast<size_t>(i)]->Owner();
        if (ridden && &gone == &ridden->Owner()) continue;  // the scene's own fall handles it
        Log::Info("[WORLD] '{}' fell out of the world below {}; switched off", gone.name, m_CatchHeight);
        gone.SetActive(false);
    }
}

}  // namespace hb

#pragma once
// A real level scene from the content, driven as a person plays it: keys go down and up
// through the scripted input, and a small autopilot holds "W" and steers with "A" and "D"
// towards the next place on a route, easing off the pace for sharp turns. Everything the
// autopilot pressed is kept as a script, so a run can be replayed in the window.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Transform.h"
#include "engine/content/Content.h"
#include "engine/physics/Physics.h"
#include "engine/riding/HorseRider.h"
#include "engine/riding/RiderInput.h"
#include "game/levels/PlaySessionManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {

class LevelSceneFixture : public UiFixture {
protected:
    explicit LevelSceneFixture(const std::string& contentDir = HB_SOURCE_DIR "/content") {
        RiderInput::Reset();
        PlaySessionManager::ResetStatics();
        InstallPhysics(engine);
        // Installed up front as the app does: a sound played inside a physics notice must
        // not add the audio system while the engine walks its systems.
        InstallAudio(engine, nullptr);
        InstallContent(engine, contentDir);
    }
    ~LevelSceneFixture() override { RiderInput::Reset(); }

    void Open(const std::string& scene) { ASSERT_TRUE(engine.Scenes().LoadSceneImmediately(scene)); }

    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int count) { Step(count, kFrame); }

    // Due half a frame from now: it fires in the next frame, here and when the recorded
    // script is played again from its start.
    void Send(nlohmann::json action) {
        action["time"] = script->Clock() + kFrame * 0.5;
        recorded.push_back(action);
        script->Load(nlohmann::json::array({action}));
    }
    void Hold(const std::string& key) {
        if (held.count(key)) return;
        held.insert(key);
        Send({{"keyDown", key}});
    }
    void Release(const std::string& key) {
        if (!held.count(key)) return;
        held.erase(key);
        Send({{"keyUp", key}});
    }
    void ReleaseAll() {
        for (const std::string& key : std::set<std::string>(held)) Release(key);
    }

    // Rides until the horse is within `radius` of `goal` (ground distance), or gives up
    // after `maxSeconds`. Answers whether it got there.
    bool RideTo(Vector3 goal, float radius = 1.5f, float maxSeconds = 40, const SceneObject* taken = nullptr) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds / kFrame); ++frame) {
            if (taken && !taken->ActiveSelf()) return true;
            HorseRider* rider = HorseRider::Current();
            if (!rider) return false;
            if (eachFrame) eachFrame(*rider);
            Vector3 to = goal - rider->GetTransform().Position();
            to.y = 0;
            const float distance = math::Magnitude(to);
            if (distance <= radius) return true;
            const Vector3 ahead = math::Euler(0, rider->Heading(), 0) * math::kForward;
            const float bearing = math::SignedAngle(ahead, to, math::kUp);
            if (bearing > 4) {
                Release("A");
                Hold("D");
            } else if (bearing < -4) {
                Release("D");
                Hold("A");
            } else {
                Release("A");
                Release("D");
            }
            // A rider reins in for a sharp turn close by, or the horse circles the goal; one
            // who never lets go of W (`alwaysForward`) turns at whatever pace the horse has.
            const bool sharp = std::fabs(bearing) > 50 || (distance < 14 && std::fabs(bearing) > 25);
            if (sharp && !alwaysForward) Release("W");
            else Hold("W");
            Frames(1);
        }
        return false;
    }

    // Rides to the object until it is taken (switched off).
    bool RideThrough(const std::string& path, float maxSeconds = 40) {
        const SceneObject* target = ActiveScene().Find(path);
        if (!target) return false;
        return RideTo(target->GetTransform().Position(), 0.1f, maxSeconds, target);
    }

    nlohmann::json RecordedScript() const { return nlohmann::json{{"events", recorded}}; }

    bool alwaysForward = false;
    // Called on every frame of a ride, before the keys for it are chosen.
    std::function<void(const HorseRider&)> eachFrame;
    std::set<std::string> held;
    std::vector<nlohmann::json> recorded;
};

}  // namespace hb::test

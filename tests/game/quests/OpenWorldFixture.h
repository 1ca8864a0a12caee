#pragma once
// The real "OpenWorld" scene from the content, with physics, navigation, UI and scripted
// input, stepped at 60 frames a second; villagers, the elder and the rider as authored.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Content.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/quests/QuestJournal.h"
#include "engine/riding/HorseRider.h"
#include "engine/riding/RiderInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {

class OpenWorldFixture : public UiFixture {
protected:
    OpenWorldFixture() {
        RiderInput::Reset();
        InstallPhysics(engine);
        InstallNavigation(engine);
        InstallContent(engine, HB_SOURCE_DIR "/content");
    }
    ~OpenWorldFixture() override { RiderInput::Reset(); }

    // The valley opens with an intro that takes the controls for a while; most tests want the
    // village as the rider finds it afterwards, so its zone is switched off unless asked for.
    void Open(bool withIntro = false) {
        ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("OpenWorld"));
        if (SceneObject* zone = ActiveScene().Find("Cutscenes/IntroZone"); zone && !withIntro) zone->SetActive(false);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int count) { Step(count, kFrame); }
    // Steps until `done` answers true; false after `maxSeconds`.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    SceneObject& At(const std::string& path) {
        SceneObject* o = ActiveScene().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <typename T>
    T& Get(const std::string& path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    QuestJournal& Journal(const std::string& villager) { return Get<QuestJournal>("Villagers/" + villager); }

    // Info lines that start with `who`, in order.
    std::vector<std::string> LinesOf(const std::string& who) const {
        std::vector<std::string> out;
        for (const std::string& line : log.Texts(LogLevel::Info))
            if (line.rfind(who, 0) == 0 || line.find(" to " + who + " (GoalAI)") != std::string::npos) out.push_back(line);
        return out;
    }

    // Puts the ridden horse (which faces north, +z, as it starts) at `position`.
    void PlaceRider(Vector3 position) {
        HorseRider* rider = HorseRider::Current();
        ASSERT_NE(rider, nullptr);
        rider->GetTransform().SetPosition(position);
    }

    void Press(const std::string& key) { script->Load(nlohmann::json::array({{{"time", script->Clock()}, {"key", key}}})); }
};

}  // namespace hb::test

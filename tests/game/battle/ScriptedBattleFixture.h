#pragma once
// A battle scene played by a scripted person: input events whose frames count from the
// call that plays them.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/game/battle/TowerBattleSupport.h"

namespace hb::test {

class ScriptedBattleFixture : public TowerBattleFixture {
protected:
    ScriptedBattleFixture() {
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        script = backend.get();
        InstallInput(engine, std::move(backend));
    }
    // Plays `events` (their frames counted from now) and lets `frames` frames pass.
    void Play(nlohmann::json events, int frames) {
        for (auto& e : events) e["frame"] = e["frame"].get<int>() + m_Frames;
        script->Load(events);
        Step(frames);
    }
    void Play(const std::string& events, int frames) { Play(nlohmann::json::parse(events), frames); }
    void Play(const char* events, int frames) { Play(std::string(events), frames); }
    void Step(int frames = 1) {
        TowerBattleFixture::Step(frames);
        m_Frames += frames;
    }

    ScriptedInputBackend* script = nullptr;

private:
    int m_Frames = 0;
};

}  // namespace hb::test

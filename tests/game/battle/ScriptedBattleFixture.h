#pragma once
// A battle scene played by a scripted person: input events whose frames count from the
// call that plays them, however the frames before it were stepped.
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
        for (auto& e : events) e["frame"] = e["frame"].get<int64_t>() + script->FrameNumber();
        script->Load(events);
        Step(frames);
    }
    void Play(const std::string& events, int frames) { Play(nlohmann::json::parse(events), frames); }
    void Play(const char* events, int frames) { Play(std::string(events), frames); }
    ScriptedInputBackend* script = nullptr;
};

}  // namespace hb::test

/*
 * Plays one scene headless, frame by frame, until the frames run out, the game quits or a breach
 * turns up that is not known. Input comes from a script handed over at boot, from the random
 * player, or from one and then the other. Each turn of the loop presses, journals, steps and then
 * shows the same frame facts to the checkers still standing.
 */
#include "bench/autoplay/AutoplayRun.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/autoplay/Checker.h"
#include "bench/autoplay/HeadlessGame.h"
#include "bench/autoplay/RandomPlayer.h"
#include "engine/display/Screen.h"
#include "engine/services/Application.h"
#include "engine/ui/UiSystem.h"

namespace hb::autoplay {

namespace {

using Json = nlohmann::json;

// Takes a bare array or an object with an "events" array. A missing file or bad JSON throws, and
// PlayRun calls this outside its try, so the caller gets the exception and no boot breach is made.
std::vector<Json> ReadEvents(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the script " + file);
    const Json script = Json::parse(in);
    const Json& list = script.is_object() ? script.at("events") : script;
    return {list.begin(), list.end()};
}

// The frame after the script's last event, in frames of `delta`: the random player waits
// for a goal to have played.
long FramesOf(const std::vector<Json>& events, float delta) {
    double last = 0;
    for (const auto& e : events) {
        if (e.contains("time")) last = std::max(last, e["time"].get<double>() / delta);
        if (e.contains("frame")) last = std::max(last, e["frame"].get<double>());
    }
    // The cast drops the fraction, so adding 2 lands past the last event: frame 10 gives 12, and
    // 59.4 gives 61. An empty script gives 2.
    return static_cast<long>(last) + 2;
}

// Each chosen event, one line of JSON, flushed at once: the script outlives a crash.
class Journal {
public:
    // An empty name leaves m_File null, and then Write and the destructor do nothing.
    explicit Journal(const std::string& file) : m_File(file.empty() ? nullptr : std::fopen(file.c_str(), "w")) {}
    ~Journal() {
        if (m_File) std::fclose(m_File);
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    void Write(const std::vector<Json>& events) {
        if (!m_File || events.empty()) return;
        for (const auto& e : events) std::fprintf(m_File, "%s\n", e.dump().c_str());
        std::fflush(m_File);
    }

private:
    std::FILE* m_File;
};

}  // namespace

std::string DeltaText(float delta) {
    char text[32];
    // The shortest text that reads back as the same float: 0.016666668 for 1/60, where to_string
    // would give 0.016667.
    auto [end, ec] = std::to_chars(text, text + sizeof text, delta);
    return ec == std::errc() ? std::string(text, end) : std::to_string(delta);
}

RunOutcome PlayRun(const RunSpec& spec, volatile long* progress) {
    Journal journal(spec.journal);
    std::vector<Json> script;
    long randomFrom = 1;
    if (!spec.replay.empty()) {
        script = ReadEvents(spec.replay);
        // One past the last frame, so the loop never turns to the random player.
        randomFrom = spec.frames + 1;
    } else if (!spec.goalScript.empty()) {
        script = ReadEvents(spec.goalScript);
        randomFrom = FramesOf(script, spec.delta);
    }
    journal.Write(script);

    RunOutcome outcome;
    std::unique_ptr<HeadlessGame> game;
    try {
        game = std::make_unique<HeadlessGame>(spec.scene, spec.seed, spec.dataDir, script);
    } catch (const std::exception& e) {
        outcome.breach = Breach{"boot", e.what(), 0, spec.scene};
        return outcome;
    }
    auto checkers = MakeCheckers();
    // The scene's hash makes one seed play differently from scene to scene. std::hash may differ
    // between standard libraries, so a seed need not repeat its run under another one.
    RandomPlayer player(static_cast<uint32_t>(std::hash<std::string>{}(spec.scene)) ^ (spec.seed * 0x9e3779b9u), {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    for (long frame = 1; frame <= spec.frames; ++frame) {
        if (frame >= randomFrom) {
            const std::vector<Json> events = player.Next(frame, game->Ui().ShownControls());
            game->Press(events);
            // Flushed before the step, so events that bring the game down are already written out.
            journal.Write(events);
        }
        try {
            game->Step(spec.delta);
        } catch (const std::exception& e) {
            outcome.breach = Breach{"no-uncaught-exception", e.what(), frame, game->GetEngine().Scenes().ActiveSceneName()};
        }
        if (progress) *progress = frame;
        outcome.frames = frame;
        if (outcome.breach) break;
        FrameFacts facts;
        facts.frame = frame;
        facts.sceneLoaded = game->TakeSceneLoaded();
        facts.errorLines = game->TakeErrors();
        for (auto& checker : checkers) {
            if (!checker) continue;
            auto detail = checker->Check(game->GetEngine(), facts);
            if (!detail) continue;
            Breach breach{std::string(checker->Name()), *detail, frame, game->GetEngine().Scenes().ActiveSceneName()};
            if (spec.isKnown && spec.isKnown(breach)) {
                outcome.known.push_back(std::move(breach));
                // The empty slot stays in the vector, because erasing it would invalidate the
                // loop's iterators.
                checker.reset();
                continue;
            }
            outcome.breach = std::move(breach);
            break;
        }
        if (outcome.breach) break;
        if (Application::QuitRequested()) {
            outcome.quit = true;
            break;
        }
    }
    return outcome;
}

}  // namespace hb::autoplay

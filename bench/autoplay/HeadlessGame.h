#pragma once
// The game booted headless in this process in the order `hoofbeat --headless --input FILE`
// uses (content, then input, navigation, physics, UI, adverts, silent audio, then the
// first scene), with a scripted-input backend that takes events as the run goes, so that a
// script written from them replays the same frames. Error lines of the log are collected.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace hb {
class ScriptedInputBackend;
class UiSystem;
}  // namespace hb

namespace hb::autoplay {

class HeadlessGame {
public:
    // Fails with a runtime error when the scene is not in the content or does not load.
    // Scripted events (`preloaded`) are in place before the first frame, as with --input.
    HeadlessGame(const std::string& scene, uint32_t seed, const std::string& dataDir,
                 const std::vector<nlohmann::json>& preloaded = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Events for this frame or later ones (frame numbers count from 1, the first Step).
    void Press(const std::vector<nlohmann::json>& events);
    void Step(float delta);

    [[nodiscard]] Engine& GetEngine() noexcept { return m_Engine; }
    [[nodiscard]] UiSystem& Ui() noexcept { return *m_Ui; }
    // Frames stepped so far; the next Step is frame Frames() + 1.
    [[nodiscard]] long Frames() const noexcept { return m_Frames; }
    // Whether a scene has loaded since the last call.
    [[nodiscard]] bool TakeSceneLoaded();
    // The error lines written since the last call.
    [[nodiscard]] std::vector<std::string> TakeErrors();

private:
    struct Watch;
    std::unique_ptr<Watch> m_Watch;  // made before the engine, so it hears the boot's lines
    Engine m_Engine;
    ScriptedInputBackend* m_Input = nullptr;
    UiSystem* m_Ui = nullptr;
    long m_Frames = 0;
};

}  // namespace hb::autoplay

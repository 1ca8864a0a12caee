#pragma once
// Plays a script of timed device events, so a headless run (or a test) uses the game as a
// person would: keys, mouse, wheel, touches, typed text, and "click the widget named X",
// which finds the widget's rectangle in the UI layout and presses and releases there.
// The format is documented in docs/CONTROLS.md.
//
// Timing: each frame the backend adds the frame's unscaled delta to its clock (so pausing
// the game does not stop the script) and counts the frame (the first frame after it is
// installed is frame 1). An event fires in the first frame whose clock reaches its "time"
// (or whose count reaches its "frame"); events due together fire in file order. Taps,
// clicks and key presses release one frame later, so the game sees both edges.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/input/InputBackend.h"

namespace hb {

class Engine;

class ScriptedInputBackend final : public InputBackend {
public:
    // `engine` resolves widget names through its UI system; may be null (then widget
    // clicks report an error).
    explicit ScriptedInputBackend(Engine* engine = nullptr) : m_Engine(engine) {}

    // Reads a script ({"events": [...]} or a bare list). Fails with an argument error that
    // names the event and the problem; nothing of a faulty script is kept.
    void Load(const nlohmann::json& script);
    // A file of at most k_MaxFileBytes, refused unread when larger.
    void LoadFile(const std::filesystem::path& file);
    static constexpr size_t k_MaxFileBytes = 16 * 1024 * 1024;
    [[nodiscard]] static std::unique_ptr<ScriptedInputBackend> FromFile(Engine* engine, const std::filesystem::path& file);

    void Poll(InputState& state) override;

    // Every event has fired and every release has been delivered.
    [[nodiscard]] bool Finished() const noexcept;
    [[nodiscard]] double Clock() const noexcept { return m_Clock; }
    [[nodiscard]] int64_t FrameNumber() const noexcept { return m_Frame; }

private:
    struct Event {
        double time = -1;
        int64_t frame = -1;
        std::shared_ptr<const nlohmann::json> action;
        bool fired = false;
    };
    void Fire(const nlohmann::json& action, InputState& state);

    Engine* m_Engine;
    std::vector<Event> m_Events;
    std::vector<std::function<void(InputState&)>> m_NextFrame;
    double m_Clock = 0;
    int64_t m_Frame = 0;
};

}  // namespace hb

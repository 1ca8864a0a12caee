#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace hb {

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) { SetBackend(std::move(backend)); }

// The state outlives this system, so keys still held are cleared here.
InputSystem::~InputSystem() { Input::State().Reset(); }

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
    // Null becomes a do-nothing backend, so OnFrameBegin can call Poll without a check.
    m_Backend = backend ? std::move(backend) : std::make_unique<NullInputBackend>();
}

void InputSystem::OnFrameBegin() {
    InputState& game = Input::State();
    InputState& state = m_Feed ? m_Devices : game;
    state.BeginFrame();
    m_Backend->Poll(state);
    state.EndSample();
    if (m_Feed) m_Feed->Feed(game);
}

void InputSystem::SetFeed(InputFeed* feed) {
    if (feed == m_Feed) return;
    InputState& game = Input::State();
    if (feed && !m_Feed) {
        // The devices go on from where the game last read them, so nothing held by the
        // person is lost or pressed twice when they come back.
        m_Devices = game;
    } else if (!feed) {
        game.TakeDevicesFrom(m_Devices);
    }
    m_Feed = feed;
}

const InputState& InputSystem::DeviceState() const { return m_Feed ? m_Devices : Input::State(); }

InputSystem& InstallInput(Engine& engine, std::unique_ptr<InputBackend> backend) {
    Input::State().Reset();
    if (auto* existing = engine.GetSystem<InputSystem>()) {
        existing->SetBackend(std::move(backend));
        return *existing;
    }
    return engine.AddSystem(std::make_unique<InputSystem>(std::move(backend)));
}

}  // namespace hb

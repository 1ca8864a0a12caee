/*
 * Drives the shared input state once a frame: clear, poll the backend, then compute axes. That
 * order matters, because polling before BeginFrame would lose the new presses, and EndSample needs
 * the polled events.
 */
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
    InputState& state = Input::State();
    state.BeginFrame();
    m_Backend->Poll(state);
    state.EndSample();
}

InputSystem& InstallInput(Engine& engine, std::unique_ptr<InputBackend> backend) {
    Input::State().Reset();
    if (auto* existing = engine.GetSystem<InputSystem>()) {
        existing->SetBackend(std::move(backend));
        return *existing;
    }
    return engine.AddSystem(std::make_unique<InputSystem>(std::move(backend)));
}

}  // namespace hb

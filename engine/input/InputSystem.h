#pragma once
// Samples the installed backend at the start of every frame so that `Input` answers for
// the whole frame.
#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/scene/Engine.h"

namespace hb {

class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(std::unique_ptr<InputBackend> backend);
    ~InputSystem() override;

    void OnFrameBegin() override;

    [[nodiscard]] InputBackend& Backend() const noexcept { return *m_Backend; }
    void SetBackend(std::unique_ptr<InputBackend> backend);

private:
    std::unique_ptr<InputBackend> m_Backend;
};

// Adds the input system to `engine` (or gives the existing one the new backend) and clears
// the device state. A null backend means no devices.
InputSystem& InstallInput(Engine& engine, std::unique_ptr<InputBackend> backend);

}  // namespace hb

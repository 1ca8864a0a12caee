#pragma once
// Samples the installed backend at the start of every frame so that `Input` answers for
// the whole frame.
#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/scene/Engine.h"

namespace hb {

// Writes the game's input in place of the devices (a replay): called every frame, right
// after the devices were sampled, with the state the game reads.
class InputFeed {
public:
    virtual ~InputFeed() = default;
    virtual void Feed(InputState& game) = 0;
};

class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(std::unique_ptr<InputBackend> backend);
    ~InputSystem() override;

    void OnFrameBegin() override;

    [[nodiscard]] InputBackend& Backend() const noexcept { return *m_Backend; }
    void SetBackend(std::unique_ptr<InputBackend> backend);

    // While a feed is installed the game reads what it writes, and the devices are sampled
    // into DeviceState() instead, for the few controls that answer the person at them
    // (a replay's speed and leave). Removing it hands the devices back to the game.
    void SetFeed(InputFeed* feed);
    [[nodiscard]] bool HasFeed() const noexcept { return m_Feed != nullptr; }
    // The person's own devices this frame: the game's state unless a feed is installed.
    [[nodiscard]] const InputState& DeviceState() const;

private:
    std::unique_ptr<InputBackend> m_Backend;
    InputFeed* m_Feed = nullptr;
    InputState m_Devices;
};

// Adds the input system to `engine` (or gives the existing one the new backend) and clears
// the device state. A null backend means no devices.
InputSystem& InstallInput(Engine& engine, std::unique_ptr<InputBackend> backend);

}  // namespace hb

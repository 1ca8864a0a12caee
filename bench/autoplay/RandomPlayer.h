#pragma once
// A seeded player that presses at random what a person could: the controls on screen
// (clicked, tapped, double-clicked), keys (the back key among them), rides held on the
// movement keys, taps and drags on the field, pinches, the wheel, a stick, and pauses in
// between. It speaks the scripted-input format of docs/CONTROLS.md with frame numbers, so
// every choice can be written down and replayed by `hoofbeat --input`.
#include <nlohmann/json.hpp>

#include <random>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/UiSystem.h"

namespace hb::autoplay {

class RandomPlayer {
public:
    RandomPlayer(uint32_t seed, Vector2 screen) : m_Random(seed), m_Screen(screen) {}

    // The events of the next gesture, chosen in frame `frame` (they fire from that frame on),
    // or none while the last gesture is still going. Only interactable controls are pressed.
    [[nodiscard]] std::vector<nlohmann::json> Next(long frame, const std::vector<UiSystem::ShownControl>& shown);

private:
    [[nodiscard]] int Uniform(int low, int high);  // both included
    [[nodiscard]] float Chance();
    [[nodiscard]] Vector2 AnyPoint();
    [[nodiscard]] static nlohmann::json Point(Vector2 p);

    void Click(long frame, Vector2 at, bool touch, std::vector<nlohmann::json>& out);
    void Ride(long frame, std::vector<nlohmann::json>& out);
    void Drag(long frame, std::vector<nlohmann::json>& out);
    void Pinch(long frame, std::vector<nlohmann::json>& out);

    std::mt19937 m_Random;
    Vector2 m_Screen;
    long m_BusyUntil = 0;  // the last frame of the gesture under way
};

}  // namespace hb::autoplay

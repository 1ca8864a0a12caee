/*
 * Turns a seeded random stream into scripted input events, one gesture at a time. Next rolls once
 * to choose the kind of gesture, and the helpers append its events with absolute frame numbers,
 * often many frames ahead. Each gesture sets m_BusyUntil, and Next returns nothing until that
 * frame has passed, so gestures do not overlap. Since all choices draw from one generator, adding,
 * removing or reordering a draw changes everything that follows for a given seed.
 */
#include "bench/autoplay/RandomPlayer.h"

#include <array>
#include <cmath>

namespace hb::autoplay {

using Json = nlohmann::json;

namespace {

// Keys a player of this game presses: the back key and pause, the menus' keys, the
// battle's tower choices and camera keys.
constexpr std::array k_Keys{"Escape", "Escape", "P",         "Space",      "Return",  "UpArrow", "DownArrow",
                            "LeftArrow", "RightArrow", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha0",
                            "W",      "A",      "S",         "D",          "LeftControl", "LeftAlt"};

// One event is an object holding its frame and a single action key; callers add further fields
// such as "finger" or "phase".
Json At(long frame, const char* action, Json value) {
    Json e;
    e["frame"] = frame;
    e[action] = std::move(value);
    return e;
}

}  // namespace

// Both bounds are included, so callers indexing a list pass size - 1.
int RandomPlayer::Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }

float RandomPlayer::Chance() { return std::uniform_real_distribution<float>(0, 1)(m_Random); }

Vector2 RandomPlayer::AnyPoint() {
    return {static_cast<float>(Uniform(0, static_cast<int>(m_Screen.x) - 1)),
            static_cast<float>(Uniform(0, static_cast<int>(m_Screen.y) - 1))};
}

Json RandomPlayer::Point(Vector2 p) { return Json::array({std::round(p.x), std::round(p.y)}); }

// Only a tap draws a finger number, so the two kinds of click use up different amounts of the
// random stream.
void RandomPlayer::Click(long frame, Vector2 at, bool touch, std::vector<Json>& out) {
    if (touch) {
        Json e = At(frame, "tap", Point(at));
        e["finger"] = Uniform(0, 1);
        out.push_back(std::move(e));
    } else {
        out.push_back(At(frame, "mouseClick", Point(at)));
    }
}

// Holds forward or back for the whole ride and lays shorter turns over it. Turns start 20 to 90
// frames apart and last 5 to 40, so one may begin before the previous one is released.
void RandomPlayer::Ride(long frame, std::vector<Json>& out) {
    const char* forward = Chance() < 0.85f ? "W" : "S";
    const long length = Uniform(30, 420);
    out.push_back(At(frame, "keyDown", forward));
    for (long t = frame + Uniform(5, 60); t < frame + length; t += Uniform(20, 90)) {
        const char* turn = Chance() < 0.5f ? "A" : "D";
        const long held = Uniform(5, 40);
        out.push_back(At(t, "keyDown", turn));
        out.push_back(At(t + held, "keyUp", turn));
        if (Chance() < 0.2f) out.push_back(At(t + held / 2, "key", "Space"));
    }
    out.push_back(At(frame + length, "keyUp", forward));
    // The last turn starts by frame + length - 1 and is held for at most 40 frames, so its release
    // comes no later than frame + length + 39.
    m_BusyUntil = frame + length + 41;  // the last turn's release is in by then
}

// Moves one finger by the same step each frame, stopping at the screen edges. With 10 steps from
// frame 100, "began" is at 100, the moves at 101 to 110 and the end at 111.
void RandomPlayer::Drag(long frame, std::vector<Json>& out) {
    const int finger = Uniform(0, 1);
    Vector2 p = AnyPoint();
    const Vector2 step{static_cast<float>(Uniform(-25, 25)), static_cast<float>(Uniform(-25, 25))};
    const int steps = Uniform(2, 30);
    auto touch = [&](long t, const char* phase) {
        Json e = At(t, "touch", finger);
        e["phase"] = phase;
        e["position"] = Point(p);
        out.push_back(std::move(e));
    };
    touch(frame, "began");
    for (int i = 1; i <= steps; ++i) {
        p.x = std::clamp(p.x + step.x, 0.0f, m_Screen.x - 1);
        p.y = std::clamp(p.y + step.y, 0.0f, m_Screen.y - 1);
        touch(frame + i, "moved");
    }
    touch(frame + steps + 1, Chance() < 0.1f ? "cancelled" : "ended");
    m_BusyUntil = frame + steps + 2;
}

void RandomPlayer::Pinch(long frame, std::vector<Json>& out) {
    const Vector2 centre = AnyPoint();
    const float grow = Chance() < 0.5f ? 6.0f : -6.0f;
    const int steps = Uniform(3, 25);
    // The start values keep the fingers from crossing: in 25 steps of 6 a growing gap goes from 40
    // to 190, a shrinking one from 220 to 70.
    float gap = grow > 0 ? 40.0f : 220.0f;
    auto both = [&](long t, const char* phase) {
        for (int finger = 0; finger < 2; ++finger) {
            const float side = finger == 0 ? -0.5f : 0.5f;
            Json e = At(t, "touch", finger);
            e["phase"] = phase;
            e["position"] = Point({std::clamp(centre.x + side * gap, 0.0f, m_Screen.x - 1), centre.y});
            out.push_back(std::move(e));
        }
    };
    both(frame, "began");
    for (int i = 1; i <= steps; ++i) {
        gap += grow;
        both(frame + i, "moved");
    }
    both(frame + steps + 1, "ended");
    m_BusyUntil = frame + steps + 2;
}

std::vector<Json> RandomPlayer::Next(long frame, const std::vector<UiSystem::ShownControl>& shown) {
    std::vector<Json> out;
    if (frame <= m_BusyUntil) return out;
    std::vector<Vector2> pressable;
    for (const auto& c : shown)
        if (c.interactable) pressable.push_back(c.screen.Center());
    m_BusyUntil = frame + 1;  // a one-frame gesture's release
    // One roll picks the gesture, and each band is the gap between neighbouring limits. With no
    // pressable control the click bands fall through to the key branch, which then covers 0.22 to
    // 0.72, half of all rolls instead of a tenth.
    const float roll = Chance();
    const bool controls = !pressable.empty();
    auto anyControl = [&] { return pressable[static_cast<size_t>(Uniform(0, static_cast<int>(pressable.size()) - 1))]; };
    if (roll < 0.22f) {
        m_BusyUntil = frame + Uniform(1, 90);  // a pause: nothing pressed
    } else if (roll < 0.50f && controls) {
        Click(frame, anyControl(), false, out);
    } else if (roll < 0.58f && controls) {
        Click(frame, anyControl(), true, out);
    } else if (roll < 0.62f && controls) {
        // A double press: the second lands on whatever the first one opened.
        const Vector2 at = anyControl();
        const bool touch = Chance() < 0.5f;
        Click(frame, at, touch, out);
        Click(frame + Uniform(1, 3), at, touch, out);
        // The second press comes at frame + 3 at the latest, so this leaves time for its release.
        m_BusyUntil = frame + 5;
    } else if (roll < 0.72f) {
        // "Escape" is in the table twice, so it has 2 chances in 20 here, on top of its own band
        // below.
        out.push_back(At(frame, "key", k_Keys[static_cast<size_t>(Uniform(0, k_Keys.size() - 1))]));
    } else if (roll < 0.75f) {
        out.push_back(At(frame, "key", "Escape"));  // the back key
    } else if (roll < 0.85f) {
        Ride(frame, out);
    } else if (roll < 0.88f) {
        Click(frame, AnyPoint(), Chance() < 0.6f, out);
    } else if (roll < 0.92f) {
        Drag(frame, out);
    } else if (roll < 0.94f) {
        Pinch(frame, out);
    } else if (roll < 0.96f) {
        out.push_back(At(frame, "wheel", Uniform(-3, 3)));
    } else if (roll < 0.98f) {
        out.push_back(At(frame, "mouseMove", Point(AnyPoint())));
    } else {
        const char* stick = Chance() < 0.5f ? "LeftX" : "LeftY";
        const long held = Uniform(10, 120);
        Json push = At(frame, "pad", stick);
        push["value"] = static_cast<double>(Uniform(-10, 10)) / 10.0;
        // The stick keeps no push beyond the gesture: a second event sets the same axis back to
        // zero.
        Json back = At(frame + held, "pad", stick);
        back["value"] = 0;
        out.push_back(std::move(push));
        out.push_back(std::move(back));
        m_BusyUntil = frame + held;
    }
    return out;
}

}  // namespace hb::autoplay

/*
 * Plays a JSON list of timed events into the input state as if devices had sent them. Load checks
 * each event completely and keeps it; Poll then advances a clock and a frame count and passes due
 * events to Fire. Fire reads the JSON without checking it again, so it relies on Validate having
 * accepted the event. Actions that press and let go queue the release in m_NextFrame, which the
 * next Poll runs first. Poll therefore has to run once per frame, between the state's BeginFrame
 * and EndSample.
 */
#include "engine/input/ScriptedInput.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Errors.h"
#include "engine/base/FileText.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/input/WidgetLocator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace hb {

namespace {

using Json = nlohmann::json;

// A new action needs an entry here, a branch in Validate and one in Fire. Without the first it is
// refused as no action; without the last it is marked fired and does nothing.
constexpr const char* k_Actions[] = {"key", "keyDown", "keyUp", "mouseMove", "mouseDown", "mouseUp", "mouseClick",
                                     "wheel", "touch", "tap", "click", "text", "pad"};

// The index counts from 0 in the script's list. Callers rely on this not returning, since they go
// on as if the check had passed.
[[noreturn]] void Fail(size_t index, const std::string& problem) {
    throw ArgumentError("Scripted input event " + std::to_string(index) + ": " + problem, "script");
}

// Whether `v` is a whole number from `lo` to `hi`, compared as the library holds it, so
// that nothing is narrowed before its range is checked (4294967296 is not 0).
bool WholeIn(const Json& v, int64_t lo, int64_t hi) {
    if (!v.is_number_integer()) return false;
    // The library holds every non-negative number as unsigned, 0 among them.
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        // The sign of each limit is tested before its cast, because a negative limit would turn
        // into a huge unsigned number. With limits 1 to 10, a 0 fails at n >= 1.
        return hi >= 0 && n <= static_cast<uint64_t>(hi) && (lo <= 0 || n >= static_cast<uint64_t>(lo));
    }
    const auto n = v.get<int64_t>();
    return n >= lo && n <= hi;
}

constexpr int64_t k_MaxFingerId = std::numeric_limits<int>::max();
// Built from the limit itself, so the message and the check cannot drift apart.
const std::string k_FingerRange = "from 0 to " + std::to_string(k_MaxFingerId);

// Positions, wheel turns and stick values become 32-bit floats: a number beyond their
// range would become an infinity.
bool FloatIn(const Json& v, double lo, double hi) {
    // Whole numbers pass as well as fractions. The comparison is made in double, so 1e39 is
    // refused before it could be narrowed, and a NaN fails it too.
    if (!v.is_number()) return false;
    const auto n = v.get<double>();
    return n >= lo && n <= hi;
}

constexpr double k_MaxFloat = std::numeric_limits<float>::max();
const std::string k_FloatRange = "from " + FormatFloat(-std::numeric_limits<float>::max()) + " to " +
                                 FormatFloat(std::numeric_limits<float>::max());

bool IsPoint(const Json& v) {
    return v.is_array() && v.size() == 2 && FloatIn(v[0], -k_MaxFloat, k_MaxFloat) &&
           FloatIn(v[1], -k_MaxFloat, k_MaxFloat);
}

// Like ReadKey and ReadButton, this only checks and keeps nothing; Fire takes the values from the
// stored JSON later.
void ReadPoint(const Json& v, size_t index, const char* what) {
    if (!IsPoint(v)) Fail(index, std::string("\"") + what + "\" needs [x, y] in pixels, each " + k_FloatRange);
}

void ReadKey(const Json& v, size_t index, const std::string& what) {
    if (!v.is_string()) Fail(index, "\"" + what + "\" is a key name (a string)");
    // Fire dereferences the result of KeyFromName, so an unknown name has to stop here.
    if (!KeyFromName(v.get<std::string>())) Fail(index, "unknown key name \"" + v.get<std::string>() + "\"");
}

// Buttons 3 and 4 exist on the device side; scripts keep to the three the controls use.
constexpr int64_t k_ScriptMouseButtons = 3;

// A number written as 1.0 is refused as well, because the library holds it as floating point and
// not as an integer.
void ReadButton(const Json& v, size_t index, const char* what) {
    if (!WholeIn(v, 0, k_ScriptMouseButtons - 1))
        Fail(index, std::string("\"") + what + "\" is a mouse button: 0 (left), 1 (right) or 2 (middle)");
}

// Names are matched exactly, case included. Validate turns nullopt into a failure, which lets Fire
// dereference the result.
std::optional<TouchPhase> PhaseFromName(const std::string& name) {
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    if (name == "cancelled") return TouchPhase::Cancelled;
    return std::nullopt;
}

std::optional<PadAxis> PadAxisFromName(const std::string& name) {
    if (name == "LeftX") return PadAxis::LeftX;
    if (name == "LeftY") return PadAxis::LeftY;
    if (name == "RightX") return PadAxis::RightX;
    if (name == "RightY") return PadAxis::RightY;
    return std::nullopt;
}

// Checks one action completely, so a script fails when it loads rather than half-way.
void Validate(const Json& e, size_t i) {
    const char* found = nullptr;
    // The loop runs on after a match to catch a second action: an event with both "key" and "text"
    // fails here instead of having one silently ignored.
    for (const char* a : k_Actions)
        if (e.contains(a)) {
            if (found) Fail(i, std::string("has both \"") + found + "\" and \"" + a + "\"; one action per event");
            found = a;
        }
    if (!found) Fail(i, "has no action (key, keyDown, keyUp, mouseMove, mouseDown, mouseUp, mouseClick, wheel, touch, tap, click, text, pad)");
    const std::string a = found;
    if (a == "key" || a == "keyDown" || a == "keyUp") ReadKey(e[a], i, a);
    else if (a == "mouseMove") ReadPoint(e[a], i, "mouseMove");
    else if (a == "mouseDown" || a == "mouseUp") ReadButton(e[a], i, found);
    else if (a == "mouseClick") {
        ReadPoint(e[a], i, "mouseClick");
        if (e.contains("button")) ReadButton(e["button"], i, "button");
    } else if (a == "wheel") {
        if (!FloatIn(e[a], -k_MaxFloat, k_MaxFloat) && !IsPoint(e[a]))
            Fail(i, "\"wheel\" is a number or [x, y], each " + k_FloatRange);
    } else if (a == "touch") {
        if (!WholeIn(e[a], 0, k_MaxFingerId)) Fail(i, "\"touch\" is a finger id " + k_FingerRange);
        // The order of the tests matters: the library does not allow looking up a missing key in a
        // const object, and reading a non-string as a string would throw its own error without the
        // event's index.
        if (!e.contains("phase") || !e["phase"].is_string() || !PhaseFromName(e["phase"].get<std::string>()))
            Fail(i, "\"phase\" is one of began, moved, stationary, ended, cancelled");
        if (!e.contains("position")) Fail(i, "a touch needs a \"position\"");
        ReadPoint(e["position"], i, "position");
    } else if (a == "tap") {
        ReadPoint(e[a], i, "tap");
        if (e.contains("finger") && !WholeIn(e["finger"], 0, k_MaxFingerId))
            Fail(i, "\"finger\" is a finger id " + k_FingerRange);
    } else if (a == "click") {
        // Only the name's form can be checked now; whether such a widget is shown is known when
        // the event fires.
        if (!e[a].is_string() || e[a].get<std::string>().empty()) Fail(i, "\"click\" names a widget");
        if (e.contains("with") && e["with"] != "mouse" && e["with"] != "touch") Fail(i, "\"with\" is mouse or touch");
    } else if (a == "text") {
        if (!e[a].is_string()) Fail(i, "\"text\" is a string");
    } else if (a == "pad") {
        if (!e[a].is_string() || !PadAxisFromName(e[a].get<std::string>())) Fail(i, "\"pad\" is LeftX, LeftY, RightX or RightY");
        if (!e.contains("value") || !e["value"].is_number()) Fail(i, "a pad event needs a numeric \"value\"");
        // PadAxisChanged would clamp 1.5 to 1, so the script is refused here rather than played
        // differently from what it says.
        if (!FloatIn(e["value"], -1, 1)) Fail(i, "\"value\" is a stick position from -1 to 1");
    }
}

}  // namespace

void ScriptedInputBackend::Load(const Json& script) {
    // Both the wrapped form and a bare list are accepted. An object without "events" is taken as
    // the list itself and fails the array test.
    const Json& list = script.is_object() && script.contains("events") ? script["events"] : script;
    if (!list.is_array()) throw ArgumentError("Scripted input: expected {\"events\": [...]} or a list of events", "script");
    // Events collect here first, so an error in a later one leaves m_Events as it was.
    std::vector<Event> events;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        if (!e.is_object()) Fail(i, "expected an object");
        Event ev;
        if (e.contains("time") && e.contains("frame")) Fail(i, "has both \"time\" and \"frame\"; one of them per event");
        if (e.contains("time")) {
            // Poll tells timed events from frame events by time >= 0, so a negative time must not
            // get through.
            if (!e["time"].is_number() || e["time"].get<double>() < 0) Fail(i, "\"time\" is seconds, 0 or more");
            ev.time = e["time"].get<double>();
        } else if (e.contains("frame")) {
            constexpr int64_t k_MaxFrame = std::numeric_limits<int64_t>::max();
            // Poll counts the frame before it compares, so the first poll is frame 1 and 0 would
            // name no frame.
            if (!WholeIn(e["frame"], 1, k_MaxFrame))
                Fail(i, "\"frame\" is a frame number from 1 to " + std::to_string(k_MaxFrame));
            ev.frame = e["frame"].get<int64_t>();
        } else {
            Fail(i, "needs a \"time\" or a \"frame\"");
        }
        Validate(e, i);
        // The event owns a copy of its JSON, so the script passed in may go away after loading.
        ev.action = std::make_shared<const Json>(e);
        events.push_back(std::move(ev));
    }
    // Loading again adds to the events already there. Neither the clock nor the frame count
    // restarts, so the new events' times are measured from the same start as the old.
    for (auto& e : events) m_Events.push_back(std::move(e));
}

void ScriptedInputBackend::LoadFile(const std::filesystem::path& file) {
    const FileText text = ReadFileText(file.string(), k_MaxFileBytes);
    if (text.status == FileText::Status::TooLarge)
        throw ArgumentError("Scripted input: " + file.string() + " is refused: " + text.reason, "file");
    if (text.status != FileText::Status::Read)
        throw ArgumentError("Scripted input: cannot read " + file.string() + ": " + text.reason, "file");
    Json script;
    JsonTextError error;
    if (!ParseJsonStrictly(text.bytes, script, error))
        throw ArgumentError("Scripted input: " + file.string() + " is not valid JSON " + error.ToString(), "file");
    Load(script);
}

std::unique_ptr<ScriptedInputBackend> ScriptedInputBackend::FromFile(Engine* engine, const std::filesystem::path& file) {
    auto backend = std::make_unique<ScriptedInputBackend>(engine);
    backend->LoadFile(file);
    return backend;
}

// A queued release counts as unfinished: a script ending in a tap is done only after the following
// Poll has lifted the finger.
bool ScriptedInputBackend::Finished() const noexcept {
    if (!m_NextFrame.empty()) return false;
    for (const auto& e : m_Events)
        if (!e.fired) return false;
    return true;
}

void ScriptedInputBackend::Poll(InputState& state) {
    // The queue is emptied before due events fire, so releases they add wait for the next Poll.
    // Running old releases first lets key A fire on frames 3 and 4: frame 4 sees it go up and then
    // down again.
    auto releases = std::move(m_NextFrame);
    m_NextFrame.clear();
    for (auto& r : releases) r(state);
    m_Clock += Time::UnscaledDeltaTime();
    ++m_Frame;
    // Half a microsecond of slack: a clock summed from 0.02 steps reaches 0.1 a hair late.
    constexpr double k_Slack = 5e-7;
    // Overdue events all fire in this poll, in loaded order and not sorted by time. After a 0.5
    // second frame, events at 0.3 and 0.1 fire in the order the script lists them.
    for (auto& e : m_Events) {
        if (e.fired) continue;
        const bool due = e.time >= 0 ? m_Clock + k_Slack >= e.time : m_Frame >= e.frame;
        if (!due) continue;
        // Marked before firing, so a click that finds no widget is spent and not tried again.
        e.fired = true;
        Fire(*e.action, state);
    }
}

void ScriptedInputBackend::Fire(const Json& e, InputState& state) {
    if (e.contains("key")) {
        const Key k = *KeyFromName(e["key"].get<std::string>());
        state.KeyChanged(k, true);
        // The key is captured by value, because the lambda runs after this call has returned.
        m_NextFrame.push_back([k](InputState& s) { s.KeyChanged(k, false); });
    } else if (e.contains("keyDown")) {
        state.KeyChanged(*KeyFromName(e["keyDown"].get<std::string>()), true);
    } else if (e.contains("keyUp")) {
        state.KeyChanged(*KeyFromName(e["keyUp"].get<std::string>()), false);
    } else if (e.contains("mouseMove")) {
        state.MouseMoved({e["mouseMove"][0].get<float>(), e["mouseMove"][1].get<float>()});
    } else if (e.contains("mouseDown")) {
        state.MouseButtonChanged(e["mouseDown"].get<int>(), true);
    } else if (e.contains("mouseUp")) {
        state.MouseButtonChanged(e["mouseUp"].get<int>(), false);
    } else if (e.contains("mouseClick")) {
        const int b = e.contains("button") ? e["button"].get<int>() : 0;
        state.MouseMoved({e["mouseClick"][0].get<float>(), e["mouseClick"][1].get<float>()});
        state.MouseButtonChanged(b, true);
        m_NextFrame.push_back([b](InputState& s) { s.MouseButtonChanged(b, false); });
    } else if (e.contains("wheel")) {
        const Json& w = e["wheel"];
        // A plain number turns the wheel vertically: 2 becomes (0, 2).
        state.MouseWheel(w.is_number() ? Vector2{0, w.get<float>()} : Vector2{w[0].get<float>(), w[1].get<float>()});
    } else if (e.contains("touch")) {
        state.TouchChanged(e["touch"].get<int>(), *PhaseFromName(e["phase"].get<std::string>()),
                           {e["position"][0].get<float>(), e["position"][1].get<float>()});
    } else if (e.contains("tap")) {
        const int finger = e.contains("finger") ? e["finger"].get<int>() : 0;
        const Vector2 p{e["tap"][0].get<float>(), e["tap"][1].get<float>()};
        state.TouchChanged(finger, TouchPhase::Began, p);
        // By the next Poll, BeginFrame has made the touch Stationary, so the lift applies at once:
        // Began in one frame, Ended in the next.
        m_NextFrame.push_back([finger, p](InputState& s) { s.TouchChanged(finger, TouchPhase::Ended, p); });
    } else if (e.contains("click")) {
        const std::string name = e["click"].get<std::string>();
        // The widget is looked up at firing time, so the click follows the layout of that moment.
        // Without an engine there is nothing to search and the click is reported as not found.
        std::optional<Rect> rect = m_Engine ? LocateWidget(*m_Engine, name) : std::nullopt;
        if (!rect) {
            Log::Error("[INPUT] Scripted click: no widget named \"{}\" is shown", name);
            return;
        }
        const Vector2 p = rect->Center();
        // The mouse is used unless the event asks for touch, which plays as finger 0.
        if (e.contains("with") && e["with"] == "touch") {
            state.TouchChanged(0, TouchPhase::Began, p);
            m_NextFrame.push_back([p](InputState& s) { s.TouchChanged(0, TouchPhase::Ended, p); });
        } else {
            state.MouseMoved(p);
            state.MouseButtonChanged(0, true);
            m_NextFrame.push_back([](InputState& s) { s.MouseButtonChanged(0, false); });
        }
    } else if (e.contains("text")) {
        state.TextTyped(e["text"].get<std::string>());
    } else if (e.contains("pad")) {
        // No release is queued, so the stick stays at this value until another pad event moves it;
        // a script recentres it with 0.
        state.PadAxisChanged(*PadAxisFromName(e["pad"].get<std::string>()), e["value"].get<float>());
    }
}

}  // namespace hb

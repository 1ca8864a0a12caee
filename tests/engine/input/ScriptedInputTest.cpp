/*
 * Drives ScriptedInputBackend with small JSON scripts and reads the outcome through the static
 * Input queries. A script is loaded into the backend, the backend is installed in the engine, and
 * stepping the engine plays the events by time or by frame number. The refusal tests load into a
 * backend of their own that is not installed, and compare the error text with the event and field
 * at fault. Clicks on widgets go through a locator function set on the engine, and script files
 * pass size and syntax checks before their events count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/WidgetLocator.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class ScriptedInputTest : public EngineFixture {
protected:
    // InstallInput takes ownership of the backend, so the raw pointer is fetched before the move
    // to let tests load scripts later.
    ScriptedInputTest() {
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        script = backend.get();
        InstallInput(engine, std::move(backend));
    }
    // The first frame (1-based) in which `key` went down.
    int FrameOfKeyDown(Key key, int frames, float delta) {
        // Steps first and asks afterwards, because a key counts as going down only during the
        // frame that delivers it.
        for (int f = 1; f <= frames; ++f) {
            Step(1, delta);
            if (Input::GetKeyDown(key)) return f;
        }
        // -1 means the key did not go down within the given frames; no expected frame can match
        // it.
        return -1;
    }
    ScriptedInputBackend* script = nullptr;
};

TEST_F(ScriptedInputTest, TimedEventsFireInTheFirstFrameThatReachesTheirTime) {
    struct Case {
        const char* json;
        float delta;
        int frame;
    };
    // A time of 0 fires in the first frame. At 0.02 a frame, 0.1 is reached in frame 5, and
    // rounding in the summed clock must not delay it to frame 6. 0.11 lies between frames 5 and 6,
    // so it waits for 6. The event with a frame number ignores the step length.
    const Case cases[] = {
        {R"([{"time": 0, "key": "K"}])", 0.02f, 1},
        {R"([{"time": 0.1, "key": "K"}])", 0.02f, 5},
        {R"([{"time": 0.11, "key": "K"}])", 0.02f, 6},
        {R"([{"time": 1.0, "key": "K"}])", 0.25f, 4},
        {R"([{"frame": 7, "key": "K"}])", 0.5f, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        backend->Load(nlohmann::json::parse(c.json));
        // A fresh backend for each case starts the count at 1 again. The fixture's script pointer
        // does not refer to this one.
        InstallInput(engine, std::move(backend));
        EXPECT_EQ(FrameOfKeyDown(Key::K, 12, c.delta), c.frame);
    }
}

TEST_F(ScriptedInputTest, TheClockIsUnscaledSoAPausedGameStillPlaysTheScript) {
    Time::SetTimeScale(0);
    script->Load(nlohmann::json::parse(R"({"events": [{"time": 0.06, "keyDown": "P"}]})"));
    // Three unscaled steps of 0.02 reach 0.06, although scaled time stands still.
    EXPECT_EQ(FrameOfKeyDown(Key::P, 5, 0.02f), 3);
    EXPECT_TRUE(script->Finished());
    // EXPECT failures do not leave the test, so the scale is set back after a failed check too.
    Time::SetTimeScale(1);
}

TEST_F(ScriptedInputTest, EventsDueTogetherFireInFileOrder) {
    // The list is not in time order: the second entry is due first. The other two fall in the same
    // frame, one by time and one by number, and only there does file order decide.
    script->Load(nlohmann::json::parse(R"([{"time": 0.04, "keyUp": "W"}, {"time": 0.02, "keyDown": "W"},
                                           {"frame": 2, "keyDown": "W"}])"));
    Step();
    EXPECT_TRUE(Input::GetKey(Key::W));
    Step();
    // keyUp then keyDown in frame 2: released and held again.
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    // Held and released are both true in this frame. The reverse order of the two events would
    // leave the key up.
    EXPECT_TRUE(Input::GetKey(Key::W));
}

TEST_F(ScriptedInputTest, AFaultyScriptIsRefusedWithTheEventAndTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Events are numbered from 0, so the unknown key in the second entry is reported as event 1. A
    // fault in the outer structure names no event. Some messages are given only up to the part
    // that matters. The last frame number is 2^64 - 1, which would turn into -1 if it were forced
    // into a signed 64-bit integer.
    const Case cases[] = {
        {R"([{"key": "A"}])", "Scripted input event 0: needs a \"time\" or a \"frame\""},
        {R"([{"time": 1}])", "Scripted input event 0: has no action"},
        {R"([{"time": 0, "key": "A"}, {"time": 1, "key": "Hyper"}])", "Scripted input event 1: unknown key name \"Hyper\""},
        {R"([{"time": 1, "mouseMove": [1]}])", "Scripted input event 0: \"mouseMove\" needs [x, y] in pixels"},
        {R"([{"time": 1, "touch": 0, "phase": "wiggle", "position": [0, 0]}])", "Scripted input event 0: \"phase\" is one of"},
        {R"([{"time": -1, "key": "A"}])", "Scripted input event 0: \"time\" is seconds, 0 or more"},
        {R"({"steps": []})", "Scripted input: expected"},
        // Ranges are checked before narrowing: 4294967296 is not finger or button 0.
        {R"([{"time": 1, "mouseDown": 4294967296}])",
         "Scripted input event 0: \"mouseDown\" is a mouse button: 0 (left), 1 (right) or 2 (middle)"},
        {R"([{"time": 1, "mouseUp": -4294967296}])",
         "Scripted input event 0: \"mouseUp\" is a mouse button: 0 (left), 1 (right) or 2 (middle)"},
        {R"([{"time": 1, "touch": 4294967296, "phase": "began", "position": [0, 0]}])",
         "Scripted input event 0: \"touch\" is a finger id from 0 to 2147483647"},
        {R"([{"time": 1, "tap": [0, 0], "finger": 2147483648}])",
         "Scripted input event 0: \"finger\" is a finger id from 0 to 2147483647"},
        {R"([{"frame": 18446744073709551615, "key": "A"}])",
         "Scripted input event 0: \"frame\" is a frame number from 1 to 9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ScriptedInputBackend backend;
        try {
            backend.Load(nlohmann::json::parse(c.json));
            // Reached only if Load throws nothing; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& e) {
            // rfind with position 0 matches only at the start, which makes this a prefix test.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        // Loading is all or nothing: in the case with the unknown key, the valid event before it
        // must not stay queued either.
        EXPECT_TRUE(backend.Finished()) << "nothing of a refused script is kept";
    }
}

// Every limit docs/CONTROLS.md gives is the one the loader holds, and the refusal names
// the field that broke it.
TEST_F(ScriptedInputTest, EveryDocumentedLimitIsRefusedNamingItsField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each script holds a single event, so the shared prefix with event 0 is added at the
    // comparison. The value 1e39 is a valid JSON number and fits a double, but exceeds the largest
    // float, so it has to be caught before it is narrowed.
    const Case cases[] = {
        {R"([{"frame": 0, "key": "A"}])",
         "\"frame\" is a frame number from 1 to 9223372036854775807"},
        {R"([{"frame": -1, "key": "A"}])",
         "\"frame\" is a frame number from 1 to 9223372036854775807"},
        {R"([{"time": 1, "frame": 2, "key": "A"}])", "has both \"time\" and \"frame\"; one of them per event"},
        {R"([{"time": 1, "mouseDown": 3}])", "\"mouseDown\" is a mouse button: 0 (left), 1 (right) or 2 (middle)"},
        {R"([{"time": 1, "mouseUp": 4}])", "\"mouseUp\" is a mouse button: 0 (left), 1 (right) or 2 (middle)"},
        {R"([{"time": 1, "mouseClick": [0, 0], "button": 3}])",
         "\"button\" is a mouse button: 0 (left), 1 (right) or 2 (middle)"},
        {R"([{"time": 1, "mouseMove": [1e39, 0]}])", "\"mouseMove\" needs [x, y] in pixels, each from -3.4028235e+38 to 3.4028235e+38"},
        {R"([{"time": 1, "mouseClick": [0, -1e39]}])", "\"mouseClick\" needs [x, y] in pixels, each from -3.4028235e+38 to 3.4028235e+38"},
        {R"([{"time": 1, "tap": [1e39, 0]}])", "\"tap\" needs [x, y] in pixels, each from -3.4028235e+38 to 3.4028235e+38"},
        {R"([{"time": 1, "touch": 0, "phase": "began", "position": [0, 1e39]}])",
         "\"position\" needs [x, y] in pixels, each from -3.4028235e+38 to 3.4028235e+38"},
        {R"([{"time": 1, "wheel": 1e39}])", "\"wheel\" is a number or [x, y], each from -3.4028235e+38 to 3.4028235e+38"},
        {R"([{"time": 1, "wheel": [0, -1e39]}])", "\"wheel\" is a number or [x, y], each from -3.4028235e+38 to 3.4028235e+38"},
        {R"([{"time": 1, "touch": -1, "phase": "began", "position": [0, 0]}])",
         "\"touch\" is a finger id from 0 to 2147483647"},
        {R"([{"time": 1, "tap": [0, 0], "finger": -1}])", "\"finger\" is a finger id from 0 to 2147483647"},
        {R"([{"time": 1, "pad": "LeftX", "value": 1.5}])", "\"value\" is a stick position from -1 to 1"},
        {R"([{"time": 1, "pad": "RightY", "value": -1.0001}])", "\"value\" is a stick position from -1 to 1"},
        {R"([{"time": 1, "key": 7}])", "\"key\" is a key name (a string)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ScriptedInputBackend backend;
        try {
            backend.Load(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& e) {
            // The whole text is compared here, not just its beginning, so a changed limit or
            // wording shows up.
            EXPECT_EQ(std::string(e.what()), std::string("Scripted input event 0: ") + c.message);
        }
        EXPECT_TRUE(backend.Finished()) << "nothing of a refused script is kept";
    }
}

// The edges of each range are inside it.
TEST_F(ScriptedInputTest, TheEdgesOfEveryDocumentedRangeAreAccepted) {
    // 3.4028234e38 rounds to the largest finite float, and 2147483647 is the largest 32-bit signed
    // integer. All the events share frame 1, so one step delivers them together.
    script->Load(nlohmann::json::parse(R"([{"frame": 1, "mouseDown": 2}, {"frame": 1, "pad": "LeftX", "value": -1},
        {"frame": 1, "mouseMove": [3.4028234e38, -3.4028234e38]}, {"frame": 1, "touch": 2147483647, "phase": "began",
        "position": [0, 0]}])"));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_EQ(Input::MousePosition(), (Vector2{3.4028234e38f, -3.4028234e38f}));
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(ScriptedInputTest, ClicksFindWidgetsThroughTheLookupTheUiHandsDown) {
    script->Load(nlohmann::json::parse(R"([{"frame": 1, "click": "Play"}])"));
    Step();
    // A widget that is not found is logged as an error while the game runs on; the step does not
    // throw.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[INPUT] Scripted click: no widget named \"Play\" is shown"))
        << "without a UI no widget is found";

    std::vector<std::string> asked;
    SetWidgetLocator(engine, [&asked](std::string_view name) -> std::optional<Rect> {
        // The name arrives as a view, so it is copied into a string to outlast the call.
        asked.emplace_back(name);
        return Rect{100, 200, 40, 20};
    });
    script->Load(nlohmann::json::parse(R"([{"frame": 1, "click": "Menu/Play"}])"));
    Step();
    // The locator is asked once and gets the path unsplit, slash included.
    EXPECT_EQ(asked, (std::vector<std::string>{"Menu/Play"}));
    // The click lands in the middle of the widget's rectangle: 100 + 40 / 2 = 120 and 200 + 20 / 2
    // = 210. The pointer is already there in the frame that presses the button.
    EXPECT_EQ(Input::MousePosition(), (Vector2{120, 210}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(ScriptedInputTest, TypedTextArrivesForOneFrame) {
    // The accented letter takes more than one byte in UTF-8, so the text must come through whole
    // and not byte by byte.
    script->Load(nlohmann::json::parse(R"([{"frame": 2, "text": "héllo"}])"));
    Step();
    EXPECT_EQ(Input::InputString(), "");
    Step();
    EXPECT_EQ(Input::InputString(), "héllo");
    Step();
    // The text is gone a frame later, so code that reads it once per frame does not enter it
    // twice.
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(ScriptedInputTest, AFaultyScriptFileIsRefusedWithItsPosition) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string file = dataDirectory.File("script.json");
    // The overlong number starts at column 11, and the column reported is its start. The NUL
    // follows 25 characters of valid script, so a reader stopping there would accept the file and
    // miss the rest. Of 300 opening brackets, the 257th is the first one too deep.
    const Case cases[] = {
        {"NumberBeyondRange", R"([{"time": 7E777, "key": "A"}])",
         "Scripted input: " + file + " is not valid JSON at line 1, column 11: number overflow parsing '7E777'"},
        {"NulByte", std::string(R"([{"time": 0, "key": "A"}])") + '\0' + R"([{"time": "x"}])",
         "Scripted input: " + file + " is not valid JSON at line 1, column 26: a NUL byte; JSON text may not contain one"},
        {"TooDeep", std::string(300, '[') + std::string(300, ']'),
         "Scripted input: " + file + " is not valid JSON at line 1, column 257: lists and objects nested more than 256 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadFile reads it. Opening it also empties what the previous case wrote, and binary mode
        // keeps columns and the NUL byte exact.
        std::ofstream(file, std::ios::binary) << c.text;
        ScriptedInputBackend backend;
        try {
            backend.LoadFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(ScriptedInputTest, AScriptFileOverTheSizeLimitIsRefusedUnread) {
    const std::string file = dataDirectory.File("script.json");
    std::ofstream(file) << "[";
    // Growing the file by its size avoids building 16 MiB of text in the test.
    std::filesystem::resize_file(file, ScriptedInputBackend::k_MaxFileBytes + 1);
    ScriptedInputBackend backend;
    try {
        backend.LoadFile(file);
        ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& e) {
        // 16 x 1024 x 1024 + 1 = 16777217. The content is not valid JSON either, so getting the
        // size message shows that the size is checked before parsing.
        EXPECT_EQ(std::string(e.what()), "Scripted input: " + file +
                                             " is refused: the file has 16777217 bytes, more than the 16 MiB allowed");
    }
}

}  // namespace
}  // namespace hb::test

// The hoofbeat executable: the game in a window, or headless for scripted runs and tests.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/CaptureAudioDevice.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/StateHash.h"
#include "engine/samples/PrimitiveField.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/display/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiPainter.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/services/Application.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DataDirectoryLock.h"
#include "engine/services/Links.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/ScreenSleep.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundExport.h"
#include "game/battle/ui/BattleReplay.h"
#include "game/ui/OptionsMenu.h"

namespace {

// Turns the command line into one run of the engine and an exit code. The first scene starts
// loading on a worker while the window opens, and a second worker sets up drawing while the main
// thread installs the other facilities and builds the scene. The window's GL context is handed
// from thread to thread along the way, so the order of steps in main matters. One of two loops
// then steps the engine, with real or fixed time, and its result feeds the frame-rate report. The
// state hash and the screenshot check come last, before the scenes are unloaded.
constexpr int k_ExitOk = 0;
constexpr int k_ExitFailure = 1;
// Returned for a command line that cannot be parsed and also for an input script that cannot be
// played, so that callers can tell both from a run that failed.
constexpr int k_ExitUsage = 2;
constexpr const char* k_FirstScene = "MainMenu";
// This scene is not looked up in the content: StartFirstScene registers it under this name when a
// benchmark is asked for.
constexpr const char* k_BenchmarkScene = "PrimitiveField";

// The defaults are written out by hand here. A change to k_FirstScene, to the 60 headless frames
// or to the 1/60 delta has to be repeated in this text.
constexpr const char* k_Help = R"(Usage: hoofbeat [options]

Plays Hoofbeat in a 1280x720 window (F11 toggles full screen), starting at "MainMenu".

Options:
  --headless            run without a window and without an audio device
  --frames N            stop after N frames (default: until the window is closed; headless,
                        until the input script has played, or 60 frames without one)
  --fixed-delta S       advance every frame by S seconds instead of the real time
                        (headless default: 1/60)
  --scene NAME          start at the scene NAME instead of "MainMenu"
  --input FILE          play the scripted input of FILE (JSON; see docs/CONTROLS.md)
  --screenshot FILE     write the last frame to FILE as PNG (needs the window)
  --data-dir DIR        keep saves and preferences in DIR (one game at a time uses it)
  --seed N              seed of the shared random generator (default: a fresh one each
                        run, logged at debug level as "random seed: N" to replay it)
  --state-hash          print a hash of the final state ("state hash: ..."); runs with the
                        same scene, seed, fixed delta and input script print the same hash
  --log-level L         debug, info, warning, error or off (default: info)
  --export-sounds DIR   write the game's synthesised sound effects to DIR as WAV and quit
  --audio-capture FILE  mix the sound into FILE (raw 32-bit float stereo, 44,100 Hz) in
                        step with the frames, instead of playing it (also headless)
  --quality N           start at graphics quality level N (0 Low, 1 Medium, 2 High)
  --show-navmesh        draw the navigation mesh over the scene (a debug view)
  --benchmark-primitives N
                        show a generated scene of N lit primitives, with no frame cap,
                        and report the frame rate at the end
  --frame-report        no frame cap; at the end log the frame time (mean, 99th
                        percentile) and the GPU time of each drawing pass
  --help                show this text
)";

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<float> fixedDelta;
    std::string scene = k_FirstScene;
    std::string inputFile;
    std::string screenshot;
    std::string dataDir;
    std::optional<uint32_t> seed;
    hb::LogLevel logLevel = hb::LogLevel::Info;
    std::string exportSoundsDir;
    std::string audioCapture;
    int benchmarkPrimitives = 0;
    std::optional<int> quality;
    bool showNavMesh = false;
    bool stateHash = false;
    bool frameReport = false;
    bool help = false;
};

// Reads the command line; false with a message in `error` on anything it does not know.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto whole = [&](long lo, long hi, long& out) {
            std::string_view text;
            if (!value(text)) return false;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
            if (ec != std::errc() || end != text.data() + text.size() || out < lo || out > hi) {
                error = std::string(flag) + " needs a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + ", not '" + std::string(text) + "'";
                return false;
            }
            return true;
        };
        auto text = [&](std::string& out) {
            std::string_view v;
            if (!value(v)) return false;
            if (v.empty()) {
                error = std::string(flag) + " needs a non-empty value";
                return false;
            }
            out = std::string(v);
            return true;
        };

        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--show-navmesh") {
            options.showNavMesh = true;
        } else if (flag == "--state-hash") {
            options.stateHash = true;
        } else if (flag == "--frame-report") {
            options.frameReport = true;
        } else if (flag == "--frames") {
            long n = 0;
            if (!whole(0, 1L << 40, n)) return false;
            options.frames = n;
        } else if (flag == "--fixed-delta") {
            std::string_view v;
            if (!value(v)) return false;
            float seconds = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
            if (ec != std::errc() || end != v.data() + v.size() || !(seconds > 0) || seconds > 1) {
                error = "--fixed-delta needs seconds above 0 and at most 1, not '" + std::string(v) + "'";
                return false;
            }
            options.fixedDelta = seconds;
        } else if (flag == "--scene") {
            if (!text(options.scene)) return false;
        } else if (flag == "--input") {
            if (!text(options.inputFile)) return false;
        } else if (flag == "--screenshot") {
            if (!text(options.screenshot)) return false;
        } else if (flag == "--data-dir") {
            if (!text(options.dataDir)) return false;
        } else if (flag == "--seed") {
            long n = 0;
            if (!whole(0, 0xffffffffL, n)) return false;
            options.seed = static_cast<uint32_t>(n);
        } else if (flag == "--log-level") {
            std::string_view v;
            if (!value(v)) return false;
            if (!hb::Log::ParseLevel(v, options.logLevel)) {
                error = "--log-level needs debug, info, warning, error or off, not '" + std::string(v) + "'";
                return false;
            }
        } else if (flag == "--export-sounds") {
            if (!text(options.exportSoundsDir)) return false;
        } else if (flag == "--audio-capture") {
            if (!text(options.audioCapture)) return false;
        } else if (flag == "--quality") {
            long n = 0;
            if (!whole(0, hb::QualitySettings::LevelCount() - 1, n)) return false;
            options.quality = static_cast<int>(n);
        } else if (flag == "--benchmark-primitives") {
            long n = 0;
            if (!whole(1, 1000000, n)) return false;
            options.benchmarkPrimitives = static_cast<int>(n);
        } else {
            error = "unknown option '" + std::string(flag) + "'";
            return false;
        }
    }
    if (options.headless && !options.screenshot.empty()) {
        error = "--screenshot needs the window; it cannot be used with --headless";
        return false;
    }
    return true;
}

// The devices the run reads: a script when one is given, else the window's events, else
// nothing at all.
struct Devices {
    // Both pointers only observe. The backend itself is owned by the unique_ptr that
    // InstallFacilities hands to InstallInput, and at most one of the two is set.
    hb::SdlInputBackend* sdl = nullptr;
    hb::ScriptedInputBackend* script = nullptr;
};

// Installs the engine's facilities in frame order: input first, the UI before drawing.
bool InstallFacilities(hb::Engine& engine, const Options& options, Devices& devices) {
    std::unique_ptr<hb::InputBackend> input;
    if (!options.inputFile.empty()) {
        try {
            auto script = hb::ScriptedInputBackend::FromFile(&engine, options.inputFile);
            devices.script = script.get();
            input = std::move(script);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "hoofbeat: cannot play the input script %s: %s\n", options.inputFile.c_str(), e.what());
            return false;
        }
    } else if (!options.headless) {
        auto sdl = std::make_unique<hb::SdlInputBackend>();
        devices.sdl = sdl.get();
        input = std::move(sdl);
    }
    hb::InstallInput(engine, std::move(input));
    // Right after the input, so that a battle's recording reads each frame as sampled.
    hb::InstallBattleReplay(engine);
    hb::InstallNavigation(engine);
    hb::InstallPhysics(engine);
    hb::InstallUi(engine);
    hb::InstallRewardedAds(engine);
    hb::InstallLinks(engine);
    std::unique_ptr<hb::AudioDevice> sound;
    if (!options.audioCapture.empty()) sound = std::make_unique<hb::CaptureAudioDevice>(options.audioCapture);
    else if (!options.headless) sound = hb::CreateSdlAudioDevice();
    hb::AudioSystem& audio = hb::InstallAudio(engine, std::move(sound));
    // The world is heard from the main camera unless a scene places a listener of its own.
    audio.SetListenerFinder([]() -> hb::Transform* {
        hb::Camera* camera = hb::Camera::Main();
        return camera ? &camera->Owner().GetTransform() : nullptr;
    });
    return true;
}

// Chooses the first scene, the benchmark's field or the named scene from the content, and
// starts reading and checking it on a worker, so that the files are ready when the window is.
bool StartFirstScene(hb::Engine& engine, const Options& options, std::string& scene) {
    if (options.benchmarkPrimitives > 0) {
        int count = options.benchmarkPrimitives;
        uint32_t seed = options.seed.value_or(1);
        // The count and the seed are captured by value because the builder runs after this
        // function has returned, when the scene is loaded.
        engine.Scenes().RegisterScene(k_BenchmarkScene, [count, seed](hb::Scene& s) {
            hb::BuildPrimitiveField(s, {.count = count, .seed = seed});
        });
        scene = k_BenchmarkScene;
    } else {
        hb::InstallContent(engine);
        scene = options.scene;
        if (!engine.Scenes().HasScene(scene)) {
            hb::Log::Error("[APP] There is no scene \"{}\" in the content", scene);
            return false;
        }
    }
    // Only starts the load; main finishes it with LoadSceneImmediately once the facilities are
    // installed. A null result means that the load could not be started.
    return engine.Scenes().LoadSceneAsync(scene) != nullptr;
}

// Start-up is timed on the monotonic clock from the earliest moment this program runs (the
// static set-up of this file); what the loader did before that is read from /proc, whose
// process start time comes in clock ticks.
const std::chrono::steady_clock::time_point g_ProgramStart = std::chrono::steady_clock::now();

class StartUpTimes {
public:
    // Logs (at debug level) how long the step since the last mark took, and when it ended.
    void Mark(std::string_view step) {
        const auto now = std::chrono::steady_clock::now();
        hb::Log::Debug("[APP] Start-up: {} in {} us, at {} us", step, Microseconds(m_Last, now),
                       Microseconds(g_ProgramStart, now));
        m_Last = now;
    }
    [[nodiscard]] static long long SinceProgramStart() {
        return Microseconds(g_ProgramStart, std::chrono::steady_clock::now());
    }

private:
    static long long Microseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
        return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
    }
    std::chrono::steady_clock::time_point m_Last = g_ProgramStart;
};
StartUpTimes g_StartUp;

// The drawing's GL set-up runs on a worker that holds the window's context while the
// engine installs its facilities and builds the first scene (neither needs the context);
// Finish waits for it and hands the context back to this thread.
class DrawingSetUp {
public:
    DrawingSetUp(hb::Engine& engine, hb::render::Window& window, int samples) : m_Window(window) {
        window.ReleaseContext();
        m_Worker = std::async(std::launch::async, [this, &engine, samples] {
            std::unique_ptr<hb::render::RenderSystem> system;
            if (!m_Window.TakeContext(m_Error)) return system;
            system = hb::render::RenderSystem::Create(engine, m_Window, samples, m_Error);
            m_Window.ReleaseContext();
            hb::Log::Debug("[APP] Start-up: drawing's GL objects made on a worker, at {} us",
                           StartUpTimes::SinceProgramStart());
            return system;
        });
    }
    ~DrawingSetUp() {
        std::string ignored;
        if (m_Worker.valid()) Finish(ignored);
    }
    DrawingSetUp(const DrawingSetUp&) = delete;
    DrawingSetUp& operator=(const DrawingSetUp&) = delete;

    // The drawing system, or null with the reason in `error`.
    std::unique_ptr<hb::render::RenderSystem> Finish(std::string& error) {
        // get() waits for the worker and leaves the future invalid, so Finish can be called only
        // once; the destructor tests valid() for that reason. Reading m_Error afterwards needs no
        // lock, since the worker wrote it before its result became ready.
        auto system = m_Worker.get();
        error = m_Error;
        if (!m_Window.TakeContext(error)) return nullptr;
        return system;
    }

private:
    hb::render::Window& m_Window;
    std::string m_Error;
    std::future<std::unique_ptr<hb::render::RenderSystem>> m_Worker;
};

struct RunResult {
    long frames = 0;
    double seconds = 0;
    std::vector<double> frameMilliseconds;  // with --frame-report, every frame after the warm-up
};

// The first frames compile shaders and upload meshes; the report leaves them out.
constexpr long k_ReportWarmUpFrames = 30;

void LogFrameReport(const RunResult& run, const hb::render::PassTimer& passes) {
    std::vector<double> times = run.frameMilliseconds;
    if (times.empty()) {
        hb::Log::Info("[APP] Frame report: no frames after the {} warm-up frames", k_ReportWarmUpFrames);
        return;
    }
    double sum = 0;
    for (double t : times) sum += t;
    std::sort(times.begin(), times.end());
    const size_t p99 = std::min(times.size() - 1, static_cast<size_t>(static_cast<double>(times.size()) * 0.99));
    hb::Log::Info("[APP] Frame time: mean {:.2f} ms, 99th percentile {:.2f} ms over {} frames",
                  sum / static_cast<double>(times.size()), times[p99], times.size());
    const auto& totals = passes.Totals();
    uint64_t all = 0;
    for (uint64_t t : totals) all += t;
    const double frames = static_cast<double>(std::max(1L, passes.Frames()));
    auto share = [&](hb::render::DrawPass pass) {
        const uint64_t t = totals[static_cast<size_t>(pass)];
        return std::pair{static_cast<double>(t) / 1e6 / frames, all ? 100.0 * static_cast<double>(t) / static_cast<double>(all) : 0.0};
    };
    auto [shadowMs, shadowShare] = share(hb::render::DrawPass::Shadow);
    auto [sceneMs, sceneShare] = share(hb::render::DrawPass::Scene);
    auto [uiMs, uiShare] = share(hb::render::DrawPass::Ui);
    hb::Log::Info("[APP] GPU passes per frame: shadow {:.2f} ms ({:.0f}%), scene {:.2f} ms ({:.0f}%), UI {:.2f} ms ({:.0f}%)",
                  shadowMs, shadowShare, sceneMs, sceneShare, uiMs, uiShare);
}

// Milliseconds since the kernel started this process, so the figure includes loading and
// static set-up before main. The start time in /proc is in clock ticks since boot (the
// clock of CLOCK_BOOTTIME); -1 where it cannot be read.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 1));
    std::string skipped;
    // The text after the command name begins at field 3, so this skips fields 3 to 21 and leaves
    // the stream at field 22, the start time. If the text ends early, the stream stays failed and
    // the read below returns -1.
    for (int field = 3; field < 22; ++field) fields >> skipped;
    unsigned long long startTicks = 0;
    timespec now{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // With 100 ticks per second, a start at tick 5000 is 50 s after boot; if the clock now reads
    // 50.25 s, the result is 250 ms.
    return (nowSeconds - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond)) * 1000.0;
}

RunResult RunHeadless(hb::Engine& engine, const Options& options, const Devices& devices) {
    // A script with no frame count plays to its end; a runaway one stops after an hour of
    // game time.
    const long frames = options.frames.value_or(devices.script ? 216000 : 60);
    const float delta = options.fixedDelta.value_or(1.0f / 60.0f);
    auto start = std::chrono::steady_clock::now();
    RunResult result;
    for (; result.frames < frames; ++result.frames) {
        // Only a run without --frames ends with its script. A given count is played in full, even
        // when the script finishes earlier, unless the game asks to quit.
        if (!options.frames && devices.script && devices.script->Finished()) break;
        engine.Step(delta);
        if (hb::Application::QuitRequested()) {
            // The break skips the loop's own increment, so the frame that asked to quit is counted
            // here.
            ++result.frames;
            break;
        }
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

RunResult RunWindowed(hb::Engine& engine, hb::render::Window& window, hb::render::RenderSystem& renderer,
                      const Options& options, const Devices& devices) {
    using Clock = std::chrono::steady_clock;
    const bool uncapped = options.benchmarkPrimitives > 0 || options.frameReport;
    if (uncapped) window.SetVerticalSync(false);
    const long frames = options.frames.value_or(-1);
    RunResult result;
    auto start = Clock::now();
    auto last = start;
    while (!window.CloseRequested() && (frames < 0 || result.frames < frames)) {
        auto frameStart = Clock::now();
        window.PumpEvents([&devices](const SDL_Event& event) {
            if (devices.sdl) devices.sdl->HandleEvent(event);
        });
        if (window.CloseRequested()) break;
        // A long stall (a dragged window, a breakpoint) must not become one giant step.
        float real = std::min(std::chrono::duration<float>(frameStart - last).count(), 0.25f);
        last = frameStart;
        if (!options.screenshot.empty() && frames >= 0 && result.frames == frames - 1)
            renderer.RequestScreenshot(options.screenshot);
        engine.Step(options.fixedDelta.value_or(real));
        if (options.frameReport && result.frames >= k_ReportWarmUpFrames) {
            if (result.frames == k_ReportWarmUpFrames) renderer.EnablePassTiming(true);
            result.frameMilliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        }
        if (++result.frames == 1) {
            g_StartUp.Mark("first frame");
            hb::Log::Info("[APP] First frame shown {:.0f} ms after the process started", MillisecondsSinceProcessStart());
            hb::Log::Debug("[APP] First frame shown {} us after the program's static set-up",
                           StartUpTimes::SinceProgramStart());
        }
        if (hb::Application::QuitRequested()) break;

        int target = uncapped ? 0 : hb::Screen::TargetFrameRate();
        if (target > 0) {
            auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Closed before the last frame (or no frame count): picture the state it ended in.
    if (!options.screenshot.empty() && !renderer.ScreenshotWritten()) {
        renderer.RequestScreenshot(options.screenshot);
        engine.Step(options.fixedDelta.value_or(1.0f / 60.0f));
    }
    return result;
}

int ExportSounds(const std::string& outDir) {
    try {
        hb::SoundExportResult result = hb::ExportSynthSounds(hb::DefaultContentDirectory(), outDir);
        std::printf("hoofbeat: wrote %zu sound file(s) to %s\n", result.written.size(), outDir.c_str());
        for (const auto& problem : result.problems) std::fprintf(stderr, "hoofbeat: %s\n", problem.c_str());
        // One sound with a problem is enough for a failing exit code, even though the others have
        // been written.
        return result.problems.empty() ? k_ExitOk : k_ExitFailure;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hoofbeat: cannot export the sounds to %s: %s\n", outDir.c_str(), e.what());
        return k_ExitFailure;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "hoofbeat: %s\nRun 'hoofbeat --help' to see the options.\n", error.c_str());
        return k_ExitUsage;
    }
    if (options.help) {
        std::fputs(k_Help, stdout);
        return k_ExitOk;
    }
    hb::Log::SetLevel(options.logLevel);
    if (!options.dataDir.empty()) hb::DataDirectory::SetOverride(options.dataDir);
    if (!options.exportSoundsDir.empty()) return ExportSounds(options.exportSoundsDir);
    // Held until the process ends, before anything reads the directory: a second game in
    // it would remove this one's unfinished saves and overwrite its records.
    hb::DataDirectoryLock dataLock(hb::DataDirectory::Path());
    if (dataLock.GetStatus() == hb::DataDirectoryLock::Status::Taken) {
        std::fprintf(stderr, "%s\n", dataLock.Problem().c_str());
        return k_ExitFailure;
    }
    // Where no lock can be had, nothing can be written there either; the run goes on, and
    // its saves report their own failures.
    if (!dataLock.Held()) hb::Log::Warning("[APP] {}", dataLock.Problem());
    g_StartUp.Mark("static set-up to the data directory held");

    // The window outlives the engine: the engine's drawing system frees GL objects of the
    // window's context when it goes.
    std::unique_ptr<hb::render::Window> window;
    hb::EngineOptions engineOptions;
    engineOptions.seed = hb::ChooseRunSeed(options.seed);
    hb::Engine engine(engineOptions);
    // Headless runs are scripted: a scene must arrive in the same frame on every machine.
    if (options.headless) engine.Scenes().SetWaitForBackgroundLoads(true);
    // The quality level belongs to the engine: the player's stored choice, unless the
    // command line asks for another level.
    if (options.quality) hb::QualitySettings::SetLevel(*options.quality);
    else hb::OptionsMenu::ApplyStoredQuality();
    // Players expect the screen to stay on while they play, even without touching it.
    hb::ScreenSleep::SetTimeout(hb::ScreenSleep::NeverSleep);

    std::string scene;
    if (!StartFirstScene(engine, options, scene)) {
        std::fprintf(stderr, "hoofbeat: cannot start at the scene \"%s\"\n", options.scene.c_str());
        return k_ExitFailure;
    }

    if (!options.headless) {
        hb::Links::SetMode(hb::LinkMode::Platform);
        // The font rasterises on a worker while the window opens.
        hb::render::UiPainter::PrepareFonts(hb::render::k_DefaultFontPath);
        window = hb::render::Window::Open({}, error);
        if (!window) {
            std::fprintf(stderr,
                         "hoofbeat: cannot open the game window: %s\n"
                         "No display seems to be available. To run without a window, use\n"
                         "  hoofbeat --headless [--frames N] [--input FILE]\n"
                         "or give it a virtual display: xvfb-run -a hoofbeat\n",
                         error.c_str());
            return k_ExitFailure;
        }
        hb::Log::Info("[APP] Window {}x{} on {}", window->DrawableWidth(), window->DrawableHeight(),
                      window->GlDescription());
        g_StartUp.Mark("window and GL context (the first scene's files read meanwhile)");
    }

    std::optional<DrawingSetUp> drawing;
    if (window) drawing.emplace(engine, *window, hb::QualitySettings::AntiAliasing());
    Devices devices;
    if (!InstallFacilities(engine, options, devices)) return k_ExitUsage;
    // The player's music, sound and 3D-sound switches hold from the first scene on.
    hb::OptionsMenu::ApplyStoredSound();
    g_StartUp.Mark("facilities installed");
    if (!engine.Scenes().LoadSceneImmediately(scene)) {
        std::fprintf(stderr, "hoofbeat: cannot start at the scene \"%s\"\n", options.scene.c_str());
        return k_ExitFailure;
    }
    g_StartUp.Mark("first scene built");

    // Drawing comes after the UI in the frame, so it paints the current layout.
    hb::render::RenderSystem* renderer = nullptr;
    if (drawing) {
        auto system = drawing->Finish(error);
        if (!system) {
            std::fprintf(stderr, "hoofbeat: cannot start drawing: %s\n", error.c_str());
            return k_ExitFailure;
        }
        renderer = &engine.AddSystem(std::move(system));
        renderer->InstallTextMeasure();
        renderer->ShowNavMesh(options.showNavMesh);
        g_StartUp.Mark("drawing set up (waited for)");
    }

    RunResult run = window ? RunWindowed(engine, *window, *renderer, options, devices)
                           : RunHeadless(engine, options, devices);
    double fps = run.seconds > 0 ? static_cast<double>(run.frames) / run.seconds : 0;
    hb::Log::Info("[APP] {} frames in {:.2f} s ({:.1f} frames per second)", run.frames, run.seconds, fps);
    if (renderer && options.benchmarkPrimitives > 0) {
        const auto& stats = renderer->Stats();
        hb::Log::Info("[APP] Drawn {} primitives in {} draw calls, {} culled", stats.drawn, stats.drawCalls,
                      stats.culled);
    }
    if (renderer && options.frameReport) LogFrameReport(run, renderer->PassTimes());
    if (options.stateHash) std::printf("state hash: %s\n", hb::FormatStateHash(hb::ComputeStateHash(engine)).c_str());
    int code = k_ExitOk;
    if (renderer && !options.screenshot.empty()) {
        if (renderer->ScreenshotWritten()) hb::Log::Info("[APP] Screenshot written to {}", options.screenshot);
        else code = k_ExitFailure;
    }
    engine.Scenes().UnloadAll();
    return code;
}

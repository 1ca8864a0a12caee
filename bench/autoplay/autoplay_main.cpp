// hb_autoplay: plays every scene of the content headless under many seeds, with seeded
// random input and the scripted goals, checks the invariants of bench/autoplay/Checker.h on
// every frame and stops each run at its first breach, writing a script that replays it.
//
//   hb_autoplay [--scenes A,B] [--seeds N] [--first-seed S] [--seconds T]
//               [--budget-per-scene W | --minutes M] [--jobs J] [--fixed-delta D]
//               [--out DIR] [--known FILE] [--goals FILE] [--click-graph]
//   hb_autoplay --replay FILE --scene S --seed N [--frames F] [--fixed-delta D]
//
// Each run is a child process (a crash or a hang is a breach too, not the end of the soak).
// Exit code 0 when every breach found is on the known list, 1 when a new one is found.
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/autoplay/AutoplayRun.h"
#include "bench/autoplay/ClickGraph.h"
#include "bench/autoplay/KnownBreaches.h"

using namespace hb::autoplay;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    std::vector<std::string> scenes;  // empty: every scene of content/scenes.json
    // Counted for each scene, not for the whole soak.
    int seeds = 1000000;
    uint32_t firstSeed = 1;
    double seconds = 60;           // simulated per run
    // Checked only before a launch, against the wall time of finished runs, so runs already under
    // way can take a scene past it. With several jobs, their times add up.
    double budgetPerScene = 0;     // wall seconds per scene; 0: no limit
    double minutes = 0;            // wall minutes in all; 0: no limit
    int jobs = 1;
    float delta = 1.0f / 60.0f;
    std::string out = "autoplay-out";
    std::string known = std::string(HB_SOURCE_DIR) + "/bench/autoplay/known_breaches.json";
    std::string goals = std::string(HB_SOURCE_DIR) + "/bench/autoplay/goals.json";
    bool clickGraph = false;
    std::string replay;
    std::string scene;
    uint32_t seed = 1;
    // Used by --replay only; 0 takes the length from seconds and delta.
    long frames = 0;
    bool help = false;
};

// Empty items are dropped, so "A,,B" gives A and B.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

constexpr const char* k_Usage =
    "usage: hb_autoplay [--scenes A,B] [--seeds N] [--first-seed S] [--seconds T]\n"
    "                   [--budget-per-scene W | --minutes M] [--jobs J] [--fixed-delta D]\n"
    "                   [--out DIR] [--known FILE] [--goals FILE] [--click-graph]\n"
    "       hb_autoplay --replay FILE --scene S --seed N [--frames F] [--fixed-delta D]\n"
    "One run of one seed: --scenes S --seeds 1 --first-seed N. Each breach prints the two\n"
    "commands that replay it; the --out folder keeps its script.\n";

// Reads the flags from left to right, so a repeated flag keeps its last value. The two kinds of
// flag that take no value are handled before the check that a value follows, and --help returns at
// once without looking at the rest.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            return true;
        }
        if (flag == "--click-graph") {
            o.clickGraph = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "hb_autoplay: %s needs a value\n", flag.c_str());
            return false;
        }
        const std::string v = argv[++i];
        // The number conversions throw on text they cannot read or that is out of range, and the
        // catch below turns that into a message. A job count below 1 is raised to 1, because the
        // soak needs at least one slot to launch anything.
        try {
            if (flag == "--scenes") o.scenes = Split(v);
            else if (flag == "--seeds") o.seeds = std::stoi(v);
            else if (flag == "--first-seed") o.firstSeed = static_cast<uint32_t>(std::stoul(v));
            else if (flag == "--seconds") o.seconds = std::stod(v);
            else if (flag == "--budget-per-scene") o.budgetPerScene = std::stod(v);
            else if (flag == "--minutes") o.minutes = std::stod(v);
            else if (flag == "--jobs") o.jobs = std::max(1, std::stoi(v));
            else if (flag == "--fixed-delta") o.delta = std::stof(v);
            else if (flag == "--out") o.out = v;
            else if (flag == "--known") o.known = v;
            else if (flag == "--goals") o.goals = v;
            else if (flag == "--replay") o.replay = v;
            else if (flag == "--scene") o.scene = v;
            else if (flag == "--seed") o.seed = static_cast<uint32_t>(std::stoul(v));
            else if (flag == "--frames") o.frames = std::stol(v);
            else {
                std::fprintf(stderr, "hb_autoplay: unknown option %s\n", flag.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "hb_autoplay: %s cannot take '%s'\n", flag.c_str(), v.c_str());
            return false;
        }
    }
    // The delta test is written as a negated range so that NaN, which fails every comparison, is
    // refused too.
    if (!(o.delta > 0 && o.delta <= 1) || o.seconds <= 0 || o.seeds < 1) {
        std::fprintf(stderr, "hb_autoplay: --fixed-delta, --seconds and --seeds need positive values\n");
        return false;
    }
    return true;
}

// A file that cannot be opened makes the parse throw, which main reports with exit code 2.
std::vector<std::string> ContentScenes() {
    std::ifstream in(std::string(HB_CONTENT_DIR) + "/scenes.json");
    return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

std::map<std::string, std::vector<std::string>> Goals(const std::string& file) {
    std::ifstream in(file);
    std::map<std::string, std::vector<std::string>> goals;
    // Goals are optional: if the file cannot be opened, the runs simply go without goal scripts.
    // The known-breach list, by contrast, must be readable.
    if (!in) return goals;
    for (const auto& [scene, list] : nlohmann::json::parse(in).at("goals").items())
        for (const auto& path : list) goals[scene].push_back(std::string(HB_SOURCE_DIR) + "/" + path.get<std::string>());
    return goals;
}

std::string MakeScratch() {
    std::string pattern = (fs::temp_directory_path() / "hoofbeat-autoplay-XXXXXX").string();
    // mkdtemp creates the folder and writes its final name over the X's in this string's own
    // buffer. Removing the folder is up to the caller.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

// A run under way in a child process.
struct Child {
    pid_t pid = 0;
    RunSpec spec;
    std::string result;
    // A slot in memory shared with the child, which advances it while the parent watches.
    volatile long* progress = nullptr;
    // Starts at -1 so that the first poll sees even a count of 0 as movement and restarts the hang
    // timer.
    long lastProgress = -1;
    Clock::time_point started, lastMoved;
};

// The child's side: play, write the outcome, leave without running the parent's exit steps.
[[noreturn]] void RunChild(const RunSpec& spec, const std::string& resultFile, volatile long* progress) {
    // The outcome is gathered here and written only at the end, so a child that dies midway leaves
    // no result file and the parent reports it as "no-crash".
    nlohmann::json r;
    try {
        RunOutcome outcome = PlayRun(spec, progress);
        r["frames"] = outcome.frames;
        r["quit"] = outcome.quit;
        auto write = [](const Breach& b) {
            return nlohmann::json{{"invariant", b.invariant}, {"detail", b.detail}, {"frame", b.frame}, {"scene", b.scene}};
        };
        if (outcome.breach) r["breach"] = write(*outcome.breach);
        r["known"] = nlohmann::json::array();
        for (const Breach& b : outcome.known) r["known"].push_back(write(b));
    } catch (const std::exception& e) {
        // An exception leaves no outcome to read, so the frame count comes from the shared slot,
        // and the breach is put on the frame after it.
        r["frames"] = *progress;
        r["breach"] = {{"invariant", "no-uncaught-exception"}, {"detail", e.what()}, {"frame", *progress + 1}};
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // process leaves.
    std::ofstream(resultFile) << r.dump();
    // _exit does not flush stdio buffers, so it is done by hand.
    std::fflush(nullptr);
    ::_exit(0);
}

struct Finding {
    std::string scene;
    uint32_t seed;
    Breach breach;
    std::string script;
    // Points into the list read by Soak, which outlives its findings; null means a new breach.
    const KnownBreach* known;
};

// Writes the replay script from the child's journal and returns its path.
std::string WriteScript(const Options& o, const RunSpec& spec) {
    // The journal holds one JSON event per line; they are gathered into the single {"events":
    // [...]} object that replays take.
    nlohmann::json events = nlohmann::json::array();
    std::ifstream in(spec.journal);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    // The path is made absolute so the printed commands work from any folder. Scene MainMenu with
    // seed 7 gives MainMenu-seed7.json, so several breaches of one run share a file.
    const fs::path file = fs::absolute(fs::path(o.out) / (spec.scene + "-seed" + std::to_string(spec.seed) + ".json"));
    std::ofstream(file) << nlohmann::json{{"events", events}}.dump(1) << "\n";
    return file.string();
}

void PrintFinding(const Options& o, const Finding& f) {
    // The scene is named only when the breach happened in a different one from that in which the
    // run began.
    const std::string where = f.breach.scene.empty() || f.breach.scene == f.scene ? std::string()
                                                                                  : " (in " + f.breach.scene + ")";
    std::printf("%s %s seed %u frame %ld%s [%s]: %s\n", f.known ? "known" : "BREACH", f.scene.c_str(), f.seed,
                f.breach.frame, where.c_str(), f.breach.invariant.c_str(), f.breach.detail.c_str());
    if (f.known) std::printf("  known: %s\n", f.known->why.c_str());
    // The replay is cut at the breach's frame, and the data folder is a new one, as it was for the
    // run.
    std::printf("  replay: hoofbeat --headless --scene %s --seed %u --fixed-delta %s --frames %ld --input %s "
                "--data-dir $(mktemp -d) --log-level debug\n",
                f.scene.c_str(), f.seed, DeltaText(o.delta).c_str(), f.breach.frame, f.script.c_str());
    std::printf("  checked: hb_autoplay --replay %s --scene %s --seed %u --frames %ld\n", f.script.c_str(),
                f.scene.c_str(), f.seed, f.breach.frame);
    std::fflush(stdout);
}

// The parent plays nothing itself. Each pass of its loop fills the free job slots with forked
// children, then polls them all without blocking and passes each ended one to `finish`, which does
// the bookkeeping. The return value is the program's exit code.
int Soak(const Options& o) {
    const std::vector<std::string> scenes = o.scenes.empty() ? ContentScenes() : o.scenes;
    const auto goals = Goals(o.goals);
    const auto known = ReadKnownBreaches(o.known);
    fs::create_directories(o.out);
    const std::string scratch = MakeScratch();
    // Adding 0.5 rounds to the nearest frame. At the default delta, 60 seconds divides to just
    // under 3600 because the float 1/60 is slightly too large, and a plain cast would give 3599.
    const long frames = static_cast<long>(o.seconds / o.delta + 0.5);
    const auto start = Clock::now();
    const double total = o.minutes > 0 ? o.minutes * 60 : 0;

    // A shared anonymous mapping stays common to parent and children after fork; ordinary memory
    // would be copied, and the parent would never see the frame counts move.
    auto* slots = static_cast<long*>(::mmap(nullptr, sizeof(long) * static_cast<size_t>(o.jobs), PROT_READ | PROT_WRITE,
                                            MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    std::vector<bool> slotUsed(static_cast<size_t>(o.jobs), false);
    std::map<std::string, double> wallSpent;
    std::map<std::string, int> seedsDone;
    std::vector<Child> running;
    std::vector<Finding> findings;
    std::map<std::string, int> knownSeen;  // known breaches by scene and invariant: printed once
    long runs = 0, quits = 0;
    double simulated = 0;
    int next = 0;  // round-robin: seed index next / scenes.size(), scene next % scenes.size()
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

    // Called once for each child, after it has been reaped. It reads the outcome, prints and
    // records breaches, deletes the run's files and frees its slot.
    auto finish = [&](Child& c, int status) {
        const double wall = std::chrono::duration<double>(Clock::now() - c.started).count();
        wallSpent[c.spec.scene] += wall;
        ++runs;
        std::optional<Breach> breach;
        // The shared count stands in when the child left no result; otherwise the reported frame
        // count replaces it.
        long played = *c.progress;
        std::ifstream in(c.result);
        nlohmann::json r;
        if (WIFEXITED(status) && in && (in >> r)) {
            played = r.at("frames").get<long>();
            if (r.value("quit", false)) ++quits;
            auto read = [](const nlohmann::json& b) {
                return Breach{b["invariant"], b["detail"], b["frame"].get<long>(), b.value("scene", std::string())};
            };
            if (r.contains("breach")) breach = read(r["breach"]);
            for (const auto& b : r.value("known", nlohmann::json::array())) {
                const Breach k = read(b);
                const std::string kind = k.scene + " [" + k.invariant + "]";
                // The old count is tested: the first breach of a kind prints with its script, and
                // later ones only raise the tally.
                if (knownSeen[kind]++ == 0) {
                    Finding f{c.spec.scene, c.spec.seed, k, WriteScript(o, c.spec), FindKnown(known, c.spec.scene, k)};
                    PrintFinding(o, f);
                }
            }
        } else if (WIFSIGNALED(status)) {
            // The death is put on the frame after the last one counted, so a slot at 120 gives
            // frame 121.
            breach = Breach{"no-crash", std::string("the game died of ") + strsignal(WTERMSIG(status)), played + 1, c.spec.scene};
        } else {
            breach = Breach{"no-crash", "the run ended without an outcome", played + 1, c.spec.scene};
        }
        simulated += static_cast<double>(played) * o.delta;
        if (breach) {
            // The script has to be written before the journal is deleted below. Crashes and hangs
            // are first matched with the known list here, so a run can be stopped by a breach that
            // is known.
            Finding f{c.spec.scene, c.spec.seed, *breach, WriteScript(o, c.spec), FindKnown(known, c.spec.scene, *breach)};
            PrintFinding(o, f);
            findings.push_back(std::move(f));
        }
        // With an error code these calls do not throw, so a failed deletion cannot end the soak.
        std::error_code ignored;
        fs::remove_all(c.spec.dataDir, ignored);
        fs::remove(c.spec.journal, ignored);
        fs::remove(c.result, ignored);
        // The distance from the first slot is the slot's index. Free it last, since a later run
        // may take over the counter.
        slotUsed[static_cast<size_t>(c.progress - slots)] = false;
    };

    // A scene not yet seen gets zero entries from operator[], so it starts with its full
    // allowance.
    auto canLaunch = [&](const std::string& scene) {
        if (seedsDone[scene] >= o.seeds) return false;
        return !(o.budgetPerScene > 0 && wallSpent[scene] >= o.budgetPerScene);
    };

    for (;;) {
        // Once time is up nothing new starts, but the loop goes on until the children still
        // running have been collected.
        const bool timeLeft = total <= 0 || elapsed() < total;
        // Launch into free slots.
        while (timeLeft && static_cast<int>(running.size()) < o.jobs) {
            int tried = 0;
            std::string scene;
            // Looks at each scene at most once, starting where the last search stopped. With 3
            // scenes and next at 4 it begins with scene 1. If none may launch, `scene` stays empty
            // and launching ends for this pass.
            while (tried < static_cast<int>(scenes.size())) {
                const std::string& candidate = scenes[static_cast<size_t>(next) % scenes.size()];
                ++next;
                ++tried;
                if (canLaunch(candidate)) {
                    scene = candidate;
                    break;
                }
            }
            if (scene.empty()) break;
            Child c;
            const int index = seedsDone[scene]++;
            c.spec.scene = scene;
            c.spec.seed = o.firstSeed + static_cast<uint32_t>(index);
            c.spec.delta = o.delta;
            c.spec.frames = frames;
            // The scene is captured by copy because this local is gone before the run ends;
            // `known` lasts as long as Soak.
            c.spec.isKnown = [&known, scene](const Breach& b) { return FindKnown(known, scene, b) != nullptr; };
            // Every third seed follows a goal script where the scene has some. With two scripts,
            // seed 3 takes index 1, seed 6 index 0 and seed 9 index 1. An entry exists only once a
            // path has been added, so the modulo is never by zero.
            if (auto g = goals.find(scene); g != goals.end() && c.spec.seed % 3 == 0)
                c.spec.goalScript = g->second[(c.spec.seed / 3) % g->second.size()];
            // Seeds are handed out once per scene name, so the stem is unique and parallel runs do
            // not share files.
            const std::string stem = scratch + "/" + scene + "-" + std::to_string(c.spec.seed);
            c.spec.journal = stem + ".jsonl";
            c.spec.dataDir = stem + "-data";
            fs::create_directories(c.spec.dataDir);
            c.result = stem + ".result";
            // A free slot is certain: fewer than `jobs` children are running and each holds one.
            // Its counter is zeroed before the fork so the last run's count does not carry over.
            size_t slot = 0;
            while (slotUsed[slot]) ++slot;
            slotUsed[slot] = true;
            c.progress = slots + slot;
            *c.progress = 0;
            // Text still buffered at the fork would be copied into the child and printed twice.
            std::fflush(nullptr);
            c.pid = ::fork();
            if (c.pid < 0) throw std::runtime_error("cannot start a run");
            // RunChild does not return, so only the parent goes on from here.
            if (c.pid == 0) RunChild(c.spec, c.result, c.progress);
            c.started = c.lastMoved = Clock::now();
            running.push_back(std::move(c));
        }
        // Nothing is running even after the launch attempt, so either the time or every scene's
        // allowance is used up.
        if (running.empty()) break;
        // Collect the finished; a run whose frame has not moved for a minute hangs.
        bool any = false;
        // The index moves on only when the child stays, because erasing brings the next one to the
        // same position. The reference `c` is invalid after the erase, hence the `continue`.
        for (size_t i = 0; i < running.size();) {
            Child& c = running[i];
            int status = 0;
            // WNOHANG makes waitpid return 0 for a child still running, so one slow run does not
            // hold up the others.
            if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
                finish(c, status);
                running.erase(running.begin() + static_cast<long>(i));
                any = true;
                continue;
            }
            if (*c.progress != c.lastProgress) {
                c.lastProgress = *c.progress;
                c.lastMoved = Clock::now();
            } else if (Clock::now() - c.lastMoved > std::chrono::seconds(60)) {
                ::kill(c.pid, SIGKILL);
                ::waitpid(c.pid, &status, 0);
                // The killed child is reaped first, then a result is written in its place. Passing
                // status 0 to `finish` makes it look like a normal exit, so this file is read and
                // the breach is called "no-hang" instead of "no-crash".
                std::ofstream(c.result) << nlohmann::json{{"frames", *c.progress},
                    {"breach", {{"invariant", "no-hang"}, {"detail", "a frame took over a minute"}, {"frame", *c.progress + 1}}}}.dump();
                finish(c, 0);
                running.erase(running.begin() + static_cast<long>(i));
                any = true;
                continue;
            }
            ++i;
        }
        // Sleep only when no child ended, so that freed slots are filled again at once.
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Only breaches off the known list decide the exit code; the tallies below are just for the
    // summary.
    int fresh = 0;
    std::map<std::string, int> kinds;
    for (const Finding& f : findings) {
        if (!f.known) ++fresh;
        ++kinds[(f.breach.scene.empty() ? f.scene : f.breach.scene) + " [" + f.breach.invariant + "]"];
    }
    std::printf("autoplay: %zu scene(s), %ld run(s) (%ld quit by the game), %.2f simulated hour(s) in %.0f s of wall time; "
                "%zu run(s) stopped by a breach not on the known list; known breaches met: %zu kind(s)\n",
                scenes.size(), runs, quits, simulated / 3600, elapsed(), findings.size(), knownSeen.size());
    for (const auto& [k, n] : kinds) std::printf("  new:   %s in %d run(s)\n", k.c_str(), n);
    for (const auto& [k, n] : knownSeen) std::printf("  known: %s in %d run(s)\n", k.c_str(), n);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return fresh == 0 ? 0 : 1;
}

// Plays the script in this process, without a child or a hang timer, so a crash here ends the
// program itself, where a debugger can catch it.
int Replay(const Options& o) {
    RunSpec spec;
    spec.scene = o.scene;
    spec.seed = o.seed;
    spec.delta = o.delta;
    spec.replay = o.replay;
    spec.frames = o.frames > 0 ? o.frames : static_cast<long>(o.seconds / o.delta + 0.5);
    spec.dataDir = MakeScratch();
    const auto known = ReadKnownBreaches(o.known);
    // Capturing by reference is enough, since PlayRun is called while `known` and `o` are both
    // alive.
    spec.isKnown = [&](const Breach& b) { return FindKnown(known, o.scene, b) != nullptr; };
    RunOutcome outcome = PlayRun(spec);
    for (const Breach& b : outcome.known)
        std::printf("known %s seed %u frame %ld [%s]: %s\n", o.scene.c_str(), o.seed, b.frame, b.invariant.c_str(),
                    b.detail.c_str());
    std::error_code ignored;
    fs::remove_all(spec.dataDir, ignored);
    if (!outcome.breach) {
        std::printf("autoplay: %s seed %u played %ld frame(s) of %s with no breach\n", o.scene.c_str(), o.seed,
                    outcome.frames, o.replay.c_str());
        return 0;
    }
    std::printf("BREACH %s seed %u frame %ld (in %s) [%s]: %s\n", o.scene.c_str(), o.seed, outcome.breach->frame,
                outcome.breach->scene.c_str(), outcome.breach->invariant.c_str(), outcome.breach->detail.c_str());
    return 1;
}

}  // namespace

// Picks one of three modes: a replay comes before the click graph, and the soak is the default.
// Exit code 2 means bad arguments or an exception that reached this level, which keeps it apart
// from 1 for breaches found.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(k_Usage, stderr);
        return 2;
    }
    if (o.help) {
        std::fputs(k_Usage, stdout);
        return 0;
    }
    try {
        if (!o.replay.empty()) {
            if (o.scene.empty()) {
                std::fprintf(stderr, "hb_autoplay: --replay needs --scene\n");
                return 2;
            }
            return Replay(o);
        }
        if (o.clickGraph) {
            // Depth and probe limits have no flags here, so they keep the defaults of
            // ClickGraphOptions.
            ClickGraphOptions walk;
            walk.delta = o.delta;
            walk.out = o.out;
            walk.known = ReadKnownBreaches(o.known);
            return WalkClickGraph(walk) ? 0 : 1;
        }
        return Soak(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hb_autoplay: %s\n", e.what());
        return 2;
    }
}

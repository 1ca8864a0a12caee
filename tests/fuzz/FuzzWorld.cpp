/*
 * Builds the surroundings a fuzzed input runs in. The first Get() makes one temporary folder for
 * the whole program and fills its content part with links and a generated scene list; later calls
 * share it. The fuzzed file goes in through WriteContent, the services are pointed at an emptied
 * data directory, and a FuzzEngine built with content reads from that same folder.
 */
#include "tests/fuzz/FuzzWorld.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentScenes.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Links.h"
#include "engine/services/RewardedAds.h"
#include "engine/ui/UiSystem.h"

namespace hb::fuzz {

namespace fs = std::filesystem;

namespace {

std::string MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "hoofbeat-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the path of the folder it made.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

}  // namespace

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() : m_Root(MakeTemporaryFolder()), m_Content(m_Root + "/content") {
    // Quiet and quick; HB_FUZZ_LOG=1 shows what the game says about an input.
    if (!std::getenv("HB_FUZZ_LOG")) {
        Log::SetConsoleEnabled(false);
        Log::SetLevel(LogLevel::Off);
    }
    const fs::path real = DefaultContentDirectory();
    fs::create_directories(m_Content + "/scenes");
    fs::create_directories(m_Content + "/fuzz");
    // Everything but the build list and the scenes is the game's own, unchanged.
    for (const auto& entry : fs::directory_iterator(real)) {
        const std::string name = entry.path().filename().string();
        // The scenes folder is left out because it must be a real one here: a file written through
        // a linked folder would land in the game's own content.
        if (name != kSceneListFile && name != "scenes") fs::create_directory_symlink(entry.path(), m_Content + "/" + name);
    }
    for (const auto& entry : fs::directory_iterator(real / "scenes"))
        fs::create_symlink(entry.path(), m_Content + "/scenes/" + entry.path().filename().string());
    std::vector<ContentProblem> problems;
    // Scenes A and B give {"scenes": ["FuzzScene", "A", "B"]}.
    std::string list = "{\"scenes\": [\"FuzzScene\"";
    for (const std::string& scene : ReadSceneList(real.string(), problems)) list += ", \"" + scene + "\"";
    list += "]}";
    std::ofstream(m_Content + "/" + kSceneListFile) << list;
}

// The services' own statics may already be gone at this point of the program's end.
FuzzWorld::~FuzzWorld() {
    std::error_code ignored;
    // Removes the links themselves, not what they point to; the error_code form keeps a failed
    // removal from throwing out of the destructor.
    fs::remove_all(m_Root, ignored);
}

// A path that is already a link would be written through to the game's own file, so use a new name
// in scenes/ or fuzz/.
void FuzzWorld::WriteContent(const std::string& file, std::span<const uint8_t> bytes) const {
    WriteFile(m_Content + "/" + file, bytes);
}

std::string FuzzWorld::FreshDataDirectory() {
    const std::string dir = m_Root + "/data" + std::to_string(m_Turn);
    // The turn goes 0, 1, 0, so a folder is emptied when its turn comes again, two calls later.
    m_Turn = 1 - m_Turn;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    DataDirectory::SetOverride(dir);
    return dir;
}

FuzzEngine::FuzzEngine(bool withContent) {
    if (withContent) InstallContent(engine, FuzzWorld::Get().ContentDir());
    engine.Scenes().RegisterScene(k_Stage, [](Scene&) {});
    InstallInput(engine, nullptr);
    InstallNavigation(engine);
    InstallPhysics(engine);
    InstallUi(engine);
    InstallRewardedAds(engine);
    InstallLinks(engine);
    InstallAudio(engine, nullptr);
}

// This body runs before the engine member is destroyed, so the scenes unload while the engine and
// its services still exist.
FuzzEngine::~FuzzEngine() { engine.Scenes().UnloadAll(); }

void FuzzEngine::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) engine.Step(delta);
}

}  // namespace hb::fuzz

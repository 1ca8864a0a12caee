#pragma once
// What every fuzz entry stands on: a private content folder (the game's own content with
// room for the fuzzed file beside it), a private data directory emptied for every input,
// and engines with the facilities the game's executable installs when headless.
#include <cstdint>
#include <span>
#include <string>

#include "engine/scene/Engine.h"

namespace hb::fuzz {

class FuzzWorld {
public:
    // Made on first use; its folders are removed when the program ends.
    static FuzzWorld& Get();

    // The private content folder: the game's scenes, templates and assets by link, the
    // build list with the scene "FuzzScene" added, and a folder "fuzz/" of its own.
    [[nodiscard]] const std::string& ContentDir() const noexcept { return m_Content; }
    // Writes `bytes` as the content file `file` ("scenes/FuzzScene.json").
    void WriteContent(const std::string& file, std::span<const uint8_t> bytes) const;

    // An empty data directory that the services now use. Two paths take turns, so the
    // preference store, which reads its file afresh when the directory changes, never
    // carries one input's values into the next.
    std::string FreshDataDirectory();

    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;
    ~FuzzWorld();

private:
    FuzzWorld();
    std::string m_Root;
    std::string m_Content;
    int m_Turn = 0;
};

void WriteFile(const std::string& path, std::span<const uint8_t> bytes);

// A headless engine with input (no device), navigation, physics, UI, adverts, links and
// silent audio, and optionally the private content; one per input.
class FuzzEngine {
public:
    static constexpr const char* k_Stage = "FuzzStage";  // an empty scene made by code
    static constexpr float k_Delta = 1.0f / 60.0f;

    explicit FuzzEngine(bool withContent);
    ~FuzzEngine();
    FuzzEngine(const FuzzEngine&) = delete;
    FuzzEngine& operator=(const FuzzEngine&) = delete;

    void Step(int frames, float delta = k_Delta);
    Engine engine;
};

}  // namespace hb::fuzz

// hb_fuzz_replay FOLDER...: feeds every input kept in FOLDER/<target>/ (and its sub-folders)
// to that target's fuzz entry, the way the fuzz programs do. A finding aborts the run
// with the target's message after the name of the input; a folder named after no target
// is an error, so a kept input never goes unplayed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hb_fuzz_replay FOLDER...\n");
        return 2;
    }
    std::vector<fs::path> folders;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (!fs::is_directory(argv[i], ec)) {
            std::fprintf(stderr, "hb_fuzz_replay: '%s' is not a folder\n", argv[i]);
            return 2;
        }
        std::vector<fs::path> inside;
        for (const auto& entry : fs::directory_iterator(argv[i]))
            if (entry.is_directory()) inside.push_back(entry.path());
        std::sort(inside.begin(), inside.end());
        folders.insert(folders.end(), inside.begin(), inside.end());
    }
    size_t played = 0;
    for (const fs::path& folder : folders) {
        const hb::fuzz::Target* target = hb::fuzz::FindTarget(folder.filename().string());
        if (!target) {
            std::fprintf(stderr, "hb_fuzz_replay: %s is named after no fuzz target\n", folder.c_str());
            return 1;
        }
        std::vector<fs::path> inputs;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        for (const fs::path& input : inputs) {
            std::ifstream in(input, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::fprintf(stderr, "%s\n", input.c_str());
            target->run(bytes);
            ++played;
        }
        std::printf("hb_fuzz_replay: %s: %zu input(s)\n", target->name, inputs.size());
    }
    std::printf("%zu passed, 0 failed\n", played);
    return 0;
}

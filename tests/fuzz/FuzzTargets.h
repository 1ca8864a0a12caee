#pragma once
// The loaders that take outside bytes, each as one entry that feeds them an input the
// way the game meets it: content files built into a running headless engine, the save
// file, the preference file and a recording read from the data directory, an input script
// played.
// libFuzzer drives one entry per program (LibFuzzerMain.cpp, the `fuzz` preset); the
// replay runner (ReplayMain.cpp, every build) feeds each entry the inputs kept in
// tests/fuzz/found/<target>/, so a finding once mended stays mended.
//
// An entry returns normally for any input the loader refuses with its documented error.
// Anything else is a finding: a sanitizer report, or an abort with the reason on stderr.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace hb::fuzz {

using Entry = void (*)(std::span<const uint8_t> input);

struct Target {
    const char* name;  // the folder of its kept inputs and the suffix of its fuzz program
    Entry run;
};

void FuzzScene(std::span<const uint8_t> input);
void FuzzTemplate(std::span<const uint8_t> input);
void FuzzAsset(std::span<const uint8_t> input);
void FuzzSave(std::span<const uint8_t> input);
void FuzzPreferences(std::span<const uint8_t> input);
void FuzzInput(std::span<const uint8_t> input);
void FuzzRecording(std::span<const uint8_t> input);

[[nodiscard]] std::span<const Target> Targets();
[[nodiscard]] const Target* FindTarget(std::string_view name);

// Reports a broken promise of a loader and aborts, so the fuzzer keeps the input.
[[noreturn]] void Finding(std::string_view target, std::string_view what);

}  // namespace hb::fuzz

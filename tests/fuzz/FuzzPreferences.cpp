// The preference file as found in the data directory: read at the first question, then
// written back after a change; what was written must read back.
#include <filesystem>

#include "engine/services/Preferences.h"
#include "game/ui/OptionsMenu.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/FuzzWorld.h"

namespace hb::fuzz {

void FuzzPreferences(std::span<const uint8_t> input) {
    FuzzWorld& world = FuzzWorld::Get();
    const std::string first = world.FreshDataDirectory();
    WriteFile(first + "/" + Preferences::k_FileName, input);
    // What the game asks at start, then a change, which rewrites the file.
    OptionsMenu::ApplyStoredQuality();
    (void)Preferences::GetInt("MusicOn", 1);
    (void)Preferences::GetFloat("MasterVolume", 1);
    (void)Preferences::GetString("PlayerName0");
    Preferences::SetInt("FuzzCheck", 7);
    Preferences::SetString("FuzzName", "Bramble");

    const std::filesystem::path written = first + "/" + Preferences::k_FileName;
    if (!std::filesystem::exists(written)) return;  // a refused read: the store is not written
    const std::string second = world.FreshDataDirectory();
    std::filesystem::copy_file(written, second + "/" + Preferences::k_FileName);
    if (Preferences::GetInt("FuzzCheck") != 7 || Preferences::GetString("FuzzName") != "Bramble")
        Finding("preferences", "the file the store wrote does not read back");
    if (std::filesystem::exists(second + "/" + Preferences::k_FileName + Preferences::k_DamagedSuffix))
        Finding("preferences", "the file the store wrote was found damaged");
}

}  // namespace hb::fuzz

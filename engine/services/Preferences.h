#pragma once
// The per-device key-value preference store: integer, float and string values under
// string keys, kept in one file of the data directory ("preferences.json"). Every change
// rewrites the file atomically, so a crash never leaves half a file. A file that is damaged
// or larger than k_MaxFileBytes is moved aside ("preferences.json.damaged", then
// ".damaged.1", ...; never replaced), the fact is logged, and the store starts empty. A
// read the system refuses leaves the file alone: the store starts empty and is not
// written during that run.
//
// A key holds one value of one kind; setting another kind replaces it. Reading a key
// that is missing, or that holds another kind, gives the default.
#include <cstddef>
#include <cstdint>
#include <string>

namespace hb {

class Preferences {
public:
    static void SetInt(const std::string& key, int32_t value);
    [[nodiscard]] static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static constexpr const char* k_FileName = "preferences.json";
    static constexpr const char* k_DamagedSuffix = ".damaged";
    // A preference file is a few hundred bytes; a larger one is damaged and kept aside.
    static constexpr size_t k_MaxFileBytes = 1024 * 1024;
};

}  // namespace hb

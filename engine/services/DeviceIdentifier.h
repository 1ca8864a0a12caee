#pragma once
// The device's unique identifier text: 32 random hexadecimal digits, created the first
// time it is asked for and kept in the data directory ("device-id"), so it stays the
// same for every later run on this installation. It keys the save file's encryption,
// which is why it is never written to the log.
#include <string>

namespace hb {

class DeviceIdentifier {
public:
    // Creates the identifier when the data directory has none (or an unusable one).
    [[nodiscard]] static std::string Get();
    static constexpr const char* k_FileName = "device-id";
};

}  // namespace hb

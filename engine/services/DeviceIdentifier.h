#pragma once
// The device's unique identifier text: 32 random hexadecimal digits, created the first
// time it is asked for and kept in the data directory ("device-id"), so it stays the
// same for every later run on this installation. It keys the save file's encryption,
// which is why it is never written to the log.
#include <string>

namespace hb {

class DeviceIdentifier {
public:
    // Creates the identifier when the data directory has none. A file that holds no usable
    // identifier is moved aside ("device-id.damaged", then ".damaged.1", ...) and logged
    // before a new one is made, never silently replaced: a save written under it can be
    // read again once it is put back. Throws IoError when the system refuses to read the
    // file (nothing is replaced then).
    [[nodiscard]] static std::string Get();
    static constexpr const char* k_FileName = "device-id";
    static constexpr const char* k_DamagedSuffix = ".damaged";
};

}  // namespace hb

#pragma once
// Saves a record as JSON encrypted with a key bound to this device, so the file cannot be
// read or edited elsewhere. File layout: the 16-byte IV in clear (fresh from the secure
// generator for every write), then the AES-256-CBC ciphertext, PKCS#7-padded, of the JSON
// text. The key is PBKDF2-HMAC-SHA1 (1000 rounds, 32 bytes) of the device identifier's
// ASCII bytes with a fixed salt; it is derived afresh for every read and write.
#include <array>
#include <cstdint>

#include "engine/services/Crypto.h"
#include "engine/services/CryptoStreams.h"
#include "engine/services/DeviceIdentifier.h"
#include "game/data/JsonSaver.h"

namespace hb {

template <typename T>
class EncryptedJsonSaver : public JsonSaver<T> {
public:
    explicit EncryptedJsonSaver(const std::string& filename) : JsonSaver<T>(filename) {}

    static constexpr size_t k_KeyLength = 32;
    static constexpr size_t k_InitializationVectorLength = 16;
    static constexpr int k_KeyDerivationRounds = 1000;
    // A salt, not a secret: it only keeps the derived key apart from other uses of the
    // same identifier. Changing it makes every existing save unreadable.
    static constexpr std::array<uint8_t, 32> s_Salt = {
        0x48, 0x6f, 0x6f, 0x66, 0x62, 0x65, 0x61, 0x74, 0x2d, 0x73, 0x61, 0x76, 0x65, 0x2d, 0x76, 0x31,
        0x9c, 0x3e, 0x51, 0xd7, 0x0a, 0x86, 0xf2, 0x4b, 0x13, 0xe8, 0x6d, 0xa5, 0x27, 0xc0, 0x7b, 0x94};

    // The ASCII bytes of the device identifier: the password of the key derivation.
    [[nodiscard]] static std::string GetUniqueDeviceBytes() { return DeviceIdentifier::Get(); }

    [[nodiscard]] static crypto::Bytes DeriveKey() {
        return crypto::Pbkdf2HmacSha1(crypto::AsBytes(GetUniqueDeviceBytes()), s_Salt, k_KeyDerivationRounds,
                                      k_KeyLength);
    }

protected:
    std::unique_ptr<OutputStream> GetWriteStream() override {
        std::unique_ptr<OutputStream> file = FileSaver<T>::GetWriteStream();
        const crypto::Bytes key = DeriveKey();
        const crypto::Bytes iv = crypto::SecureRandom(k_InitializationVectorLength);
        return std::make_unique<EncryptingOutputStream>(std::move(file), key, iv);
    }

    std::unique_ptr<InputStream> GetReadStream() override {
        std::unique_ptr<InputStream> file = FileSaver<T>::GetReadStream();
        const crypto::Bytes key = DeriveKey();
        return std::make_unique<DecryptingInputStream>(std::move(file), key);
    }
};

}  // namespace hb

#pragma once
// Thin wrappers over OpenSSL's libcrypto (EVP): secure random bytes, SHA-256, PBKDF2 with
// HMAC-SHA1, and AES-256-CBC with PKCS#7 padding as an incremental cipher so it can sit
// under a stream.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace crypto {

using Bytes = std::vector<uint8_t>;

inline constexpr size_t k_AesKeyLength = 32;
inline constexpr size_t k_AesBlockLength = 16;

// Fills `out` from the operating system's cryptographically secure generator.
void SecureRandom(std::span<uint8_t> out);
[[nodiscard]] Bytes SecureRandom(size_t count);

inline constexpr size_t k_Sha256Length = 32;

// The SHA-256 digest of `data`.
[[nodiscard]] Bytes Sha256(std::span<const uint8_t> data);

// PBKDF2 (RFC 2898) with HMAC-SHA1.
[[nodiscard]] Bytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                   int iterations, size_t keyLength);

enum class CipherDirection { Encrypt, Decrypt };

// AES-256-CBC with PKCS#7 padding. Feed data with Update; Final emits the last (padded)
// block, and when decrypting throws CryptoError if the padding is wrong, which is how a
// wrong key or a damaged file shows.
class AesCbc {
public:
    AesCbc(CipherDirection direction, std::span<const uint8_t> key, std::span<const uint8_t> iv);
    ~AesCbc();
    AesCbc(const AesCbc&) = delete;
    AesCbc& operator=(const AesCbc&) = delete;

    // Appends the output produced so far to `out`.
    void Update(std::span<const uint8_t> in, Bytes& out);
    void Final(Bytes& out);

private:
    struct Context;
    std::unique_ptr<Context> m_Context;
    CipherDirection m_Direction;
    bool m_Finished = false;
};

// One-shot forms.
[[nodiscard]] Bytes EncryptAes256Cbc(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                     std::span<const uint8_t> iv);
[[nodiscard]] Bytes DecryptAes256Cbc(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                     std::span<const uint8_t> iv);

[[nodiscard]] inline std::span<const uint8_t> AsBytes(std::string_view text) noexcept {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace crypto
}  // namespace hb

#pragma once
// AES-256-CBC streams in the layout of the encrypted save: the 16-byte IV in clear, then
// the PKCS#7-padded ciphertext.
#include <memory>
#include <span>

#include "engine/services/Crypto.h"
#include "engine/services/Streams.h"

namespace hb {

// Writes `iv` to `inner` at once, then the ciphertext of everything written; Close
// writes the final padded block and closes `inner`.
class EncryptingOutputStream final : public OutputStream {
public:
    EncryptingOutputStream(std::unique_ptr<OutputStream> inner, std::span<const uint8_t> key,
                           std::span<const uint8_t> iv);
    void Write(std::string_view bytes) override;
    void Close() override;

private:
    std::unique_ptr<OutputStream> m_Inner;
    crypto::AesCbc m_Cipher;
    crypto::Bytes m_Buffer;
};

// Reads the IV from the first 16 bytes of `inner` when constructed; ReadToEnd decrypts
// the rest and throws CryptoError when the padding is wrong (wrong key, damaged file).
class DecryptingInputStream final : public InputStream {
public:
    DecryptingInputStream(std::unique_ptr<InputStream> inner, std::span<const uint8_t> key);
    // Decrypting needs the whole ciphertext to check the padding, so reads are served
    // from the plain text decrypted on first use.
    std::string Read(size_t count) override;
    std::string ReadToEnd() override;
    void Close() override { m_Inner->Close(); }

private:
    void DecryptAll();

    std::unique_ptr<InputStream> m_Inner;
    std::unique_ptr<crypto::AesCbc> m_Cipher;
    std::string m_Plain;
    size_t m_Position = 0;
    bool m_Decrypted = false;
};

}  // namespace hb

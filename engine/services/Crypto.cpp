/*
 * Wraps OpenSSL calls so that their failures surface as CryptoError and results come back in byte
 * vectors. The one-shot encrypt and decrypt functions share one path: build an AesCbc, call Update
 * once, then Final. An AesCbc takes any number of Updates and one Final, after which both calls
 * throw. Output is appended to the caller's vector, so successive pieces can gather there.
 */
#include "engine/services/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

namespace hb::crypto {

namespace {

// Reports the oldest queued OpenSSL error and clears the rest, so that a later failure does not
// pick up a stale one. With an empty queue the message is `what` alone.
[[noreturn]] void Fail(const char* what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = what;
    if (code != 0) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        message += ": ";
        message += text;
    }
    throw CryptoError(message);
}

// The OpenSSL calls that use this take int lengths; a size above INT_MAX would not survive the
// cast, so it is refused.
int ToInt(size_t size) {
    if (size > static_cast<size_t>(INT_MAX)) throw CryptoError("input too large");
    return static_cast<int>(size);
}

}  // namespace

void SecureRandom(std::span<uint8_t> out) {
    if (out.empty()) return;
    if (RAND_bytes(out.data(), ToInt(out.size())) != 1) Fail("secure random generator failed");
}

Bytes SecureRandom(size_t count) {
    Bytes out(count);
    SecureRandom(out);
    return out;
}

Bytes Sha256(std::span<const uint8_t> data) {
    Bytes digest(k_Sha256Length);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != k_Sha256Length)
        Fail("SHA-256 failed");
    return digest;
}

Bytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt, int iterations,
                     size_t keyLength) {
    Bytes key(keyLength);
    // OpenSSL wants a non-null pointer even for an empty password.
    static const uint8_t k_Empty = 0;
    const char* pass = reinterpret_cast<const char*>(password.empty() ? &k_Empty : password.data());
    if (PKCS5_PBKDF2_HMAC_SHA1(pass, ToInt(password.size()), salt.data(), ToInt(salt.size()), iterations,
                               ToInt(keyLength), key.data()) != 1)
        Fail("key derivation failed");
    return key;
}

struct AesCbc::Context {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~Context() { EVP_CIPHER_CTX_free(ctx); }
};

AesCbc::AesCbc(CipherDirection direction, std::span<const uint8_t> key, std::span<const uint8_t> iv)
    : m_Context(std::make_unique<Context>()), m_Direction(direction) {
    // OpenSSL receives bare pointers and reads 32 key bytes and 16 IV bytes whatever the spans
    // hold, so the lengths are checked first.
    if (key.size() != k_AesKeyLength) throw CryptoError("AES-256 needs a 32-byte key");
    if (iv.size() != k_AesBlockLength) throw CryptoError("AES-CBC needs a 16-byte IV");
    if (!m_Context->ctx) Fail("cannot create a cipher context");
    // EVP pads with PKCS#7 by default.
    int ok = direction == CipherDirection::Encrypt
                 ? EVP_EncryptInit_ex(m_Context->ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data())
                 : EVP_DecryptInit_ex(m_Context->ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    if (ok != 1) Fail("cannot set up AES-256-CBC");
}

// Defined here, where Context is complete, because unique_ptr needs the full type to delete it.
AesCbc::~AesCbc() = default;

void AesCbc::Update(std::span<const uint8_t> in, Bytes& out) {
    if (m_Finished) throw CryptoError("cipher already finished");
    if (in.empty()) return;
    size_t start = out.size();
    // Leaves one block beyond the input, since bytes held back from earlier calls can come out
    // too: 15 pending and 17 new bytes encrypt to 32, within the 33 reserved.
    out.resize(start + in.size() + k_AesBlockLength);
    int written = 0;
    int ok = m_Direction == CipherDirection::Encrypt
                 ? EVP_EncryptUpdate(m_Context->ctx, out.data() + start, &written, in.data(), ToInt(in.size()))
                 : EVP_DecryptUpdate(m_Context->ctx, out.data() + start, &written, in.data(), ToInt(in.size()));
    if (ok != 1) Fail("AES-256-CBC failed");
    // Trims to what was written: 10 bytes into a new encryption write nothing yet, and `out`
    // returns to its old size.
    out.resize(start + static_cast<size_t>(written));
}

void AesCbc::Final(Bytes& out) {
    if (m_Finished) throw CryptoError("cipher already finished");
    // Set before the OpenSSL call, so a Final that fails cannot be tried again.
    m_Finished = true;
    size_t start = out.size();
    // One block is the most this step yields. Encrypting 16 bytes gives 16 from Update and a whole
    // padding block here, 32 in all.
    out.resize(start + k_AesBlockLength);
    int written = 0;
    int ok = m_Direction == CipherDirection::Encrypt ? EVP_EncryptFinal_ex(m_Context->ctx, out.data() + start, &written)
                                                     : EVP_DecryptFinal_ex(m_Context->ctx, out.data() + start, &written);
    if (ok != 1) {
        // Takes back only the room added above; what earlier Updates appended stays in `out`.
        out.resize(start);
        Fail(m_Direction == CipherDirection::Encrypt ? "AES-256-CBC failed"
                                                     : "decryption failed (wrong key or damaged data)");
    }
    out.resize(start + static_cast<size_t>(written));
}

namespace {
Bytes RunAes256Cbc(CipherDirection direction, std::span<const uint8_t> input, std::span<const uint8_t> key,
                   std::span<const uint8_t> iv) {
    AesCbc cipher(direction, key, iv);
    Bytes out;
    cipher.Update(input, out);
    // When the padding is wrong this throws before the return, so the caller gets no partial plain
    // text.
    cipher.Final(out);
    return out;
}
}  // namespace

Bytes EncryptAes256Cbc(std::span<const uint8_t> plain, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    return RunAes256Cbc(CipherDirection::Encrypt, plain, key, iv);
}

Bytes DecryptAes256Cbc(std::span<const uint8_t> data, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    return RunAes256Cbc(CipherDirection::Decrypt, data, key, iv);
}

}  // namespace hb::crypto

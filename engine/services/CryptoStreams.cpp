/*
 * Joins AesCbc to the stream interfaces. Writing encrypts each piece into m_Buffer and passes on
 * whatever blocks are complete, so Close must run to send the last one. Reading decrypts
 * everything on first use, then hands out slices of m_Plain from m_Position onwards.
 */
#include "engine/services/CryptoStreams.h"

#include <algorithm>

namespace hb {

namespace {

std::string_view AsText(const crypto::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

EncryptingOutputStream::EncryptingOutputStream(std::unique_ptr<OutputStream> inner, std::span<const uint8_t> key,
                                               std::span<const uint8_t> iv)
    : m_Inner(std::move(inner)), m_Cipher(crypto::CipherDirection::Encrypt, key, iv) {
    m_Inner->Write({reinterpret_cast<const char*>(iv.data()), iv.size()});
}

void EncryptingOutputStream::Write(std::string_view bytes) {
    m_Buffer.clear();
    m_Cipher.Update(crypto::AsBytes(bytes), m_Buffer);
    // A short write can leave the buffer empty: 10 bytes stay in the cipher until 6 more arrive or
    // Close pads them.
    if (!m_Buffer.empty()) m_Inner->Write(AsText(m_Buffer));
}

void EncryptingOutputStream::Close() {
    m_Buffer.clear();
    m_Cipher.Final(m_Buffer);
    m_Inner->Write(AsText(m_Buffer));
    m_Inner->Close();
}

DecryptingInputStream::DecryptingInputStream(std::unique_ptr<InputStream> inner, std::span<const uint8_t> key)
    : m_Inner(std::move(inner)) {
    std::string iv = m_Inner->Read(crypto::k_AesBlockLength);
    if (iv.size() != crypto::k_AesBlockLength) throw CryptoError("encrypted file is shorter than its IV");
    m_Cipher = std::make_unique<crypto::AesCbc>(crypto::CipherDirection::Decrypt, key, crypto::AsBytes(iv));
}

// A failed Final leaves the cipher finished, so the next attempt throws in Update.
void DecryptingInputStream::DecryptAll() {
    if (m_Decrypted) return;
    std::string cipherText = m_Inner->ReadToEnd();
    crypto::Bytes plain;
    m_Cipher->Update(crypto::AsBytes(cipherText), plain);
    m_Cipher->Final(plain);
    m_Plain.assign(AsText(plain));
    // Only now: after a failed decryption a later read must fail again, not pass for an
    // empty text.
    m_Decrypted = true;
}

std::string DecryptingInputStream::Read(size_t count) {
    DecryptAll();
    // m_Position never passes the size, so the subtraction cannot wrap; at the end n is 0 and the
    // result is empty.
    size_t n = std::min(count, m_Plain.size() - m_Position);
    std::string out = m_Plain.substr(m_Position, n);
    m_Position += n;
    return out;
}

std::string DecryptingInputStream::ReadToEnd() { return Read(std::string::npos); }

}  // namespace hb

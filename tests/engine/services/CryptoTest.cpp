/*
 * Checks hashing, key derivation, AES-256-CBC and random bytes. Digests are compared as lower-case
 * hex through Hex, while the cipher cases use fixed keys and vectors, so their outcome is the same
 * on every run. The stream case builds its input by hand from the one-shot encryption and reads it
 * back through a file.
 */
#include "engine/services/Crypto.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/CryptoStreams.h"
#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

std::string Hex(const crypto::Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // The high four bits come first, so the byte 0xba becomes "ba".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(CryptoTest, Sha256MatchesThePublishedVectors) {
    EXPECT_EQ(Hex(crypto::Sha256(crypto::AsBytes(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(crypto::Sha256(crypto::AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, Pbkdf2HmacSha1MatchesThePublishedVectors) {
    // RFC 6070.
    EXPECT_EQ(Hex(crypto::Pbkdf2HmacSha1(crypto::AsBytes("password"), crypto::AsBytes("salt"), 1, 20)),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(Hex(crypto::Pbkdf2HmacSha1(crypto::AsBytes("password"), crypto::AsBytes("salt"), 4096, 20)),
              "4b007901b765489abead49d926f721d065a429c1");
}

TEST(CryptoTest, AesCbcPadsToWholeBlocksAndRoundTrips) {
    const crypto::Bytes key(32, 7);
    const crypto::Bytes iv(16, 9);
    for (size_t length : {0u, 15u, 16u, 31u, 32u}) {
        SCOPED_TRACE(length);
        const std::string plain(length, 'x');
        const crypto::Bytes cipher = crypto::EncryptAes256Cbc(crypto::AsBytes(plain), key, iv);
        // Padding adds 1 to 16 bytes, so an exact multiple gains a whole block: 15 gives 16 bytes,
        // 16 gives 32 and 32 gives 48.
        EXPECT_EQ(cipher.size(), 16 * (length / 16 + 1));
        const crypto::Bytes back = crypto::DecryptAes256Cbc(cipher, key, iv);
        EXPECT_EQ(std::string(back.begin(), back.end()), plain);
    }
}

TEST(CryptoTest, DecryptingWithAnotherKeyFailsOnThePadding) {
    const crypto::Bytes iv(16, 1);
    const crypto::Bytes cipher = crypto::EncryptAes256Cbc(crypto::AsBytes("{\"a\":1}"), crypto::Bytes(32, 1), iv);
    EXPECT_THROW((void)crypto::DecryptAes256Cbc(cipher, crypto::Bytes(32, 2), iv), CryptoError);
}

TEST(CryptoTest, ADecryptingStreamThatFailedFailsAgainInsteadOfReadingAsEmpty) {
    test::TempDataDirectory dir;
    const crypto::Bytes iv(16, 1);
    const crypto::Bytes cipher = crypto::EncryptAes256Cbc(crypto::AsBytes("{\"a\":1}"), crypto::Bytes(32, 1), iv);
    // The stream is given only the key, so the 16-byte vector has to stand ahead of the
    // ciphertext.
    files::WriteAtomically(dir.File("f"), std::string(iv.begin(), iv.end()) + std::string(cipher.begin(), cipher.end()));
    DecryptingInputStream stream(std::make_unique<FileInputStream>(dir.File("f")), crypto::Bytes(32, 2));
    EXPECT_THROW((void)stream.ReadToEnd(), CryptoError);
    // The second read must throw as well: an empty result here would pass for an empty file.
    EXPECT_THROW((void)stream.ReadToEnd(), CryptoError);
}

TEST(CryptoTest, SecureRandomGivesFreshBytes) {
    // Two equal 16-byte draws have a chance of 1 in 2^128, so this does not fail by luck.
    EXPECT_NE(crypto::SecureRandom(16), crypto::SecureRandom(16));
}

}  // namespace
}  // namespace hb

/*
 * Turns numbers and text into bytes and back, lowest byte first. Fixed-width integers go through
 * the two Unsigned loops, and floats through the integer with the same bits. Every read ends in
 * Raw, which checks the length before it moves the offset, so a refused Raw leaves the reader
 * where it was.
 */
#include "engine/replay/Bytes.h"

#include <bit>

namespace hb {

void ByteWriter::Unsigned(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) m_Bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<uint32_t>(value)); }

void ByteWriter::F64(double value) { U64(std::bit_cast<uint64_t>(value)); }

// 300 gives 0xAC 0x02: its low seven bits with the top bit set to say that more follows, then the
// remaining 2. The cast drops the higher bits.
void ByteWriter::VarU64(uint64_t value) {
    while (value >= 0x80) {
        U8(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    U8(static_cast<uint8_t>(value));
}

void ByteWriter::VarI32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // -3 shifts to 0xFFFFFFFA, and flipping every bit gives 5.
    VarU32((bits << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u));
}

void ByteWriter::Text(std::string_view text) {
    if (text.size() > 0xFFFF)
        throw RecordingFormatError("a text of " + std::to_string(text.size()) + " bytes is too long");
    U16(static_cast<uint16_t>(text.size()));
    Raw(text);
}

uint64_t ByteReader::Unsigned(int count) {
    std::string_view bytes = Raw(static_cast<size_t>(count));
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(i)])) << (8 * i);
    return value;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

double ByteReader::F64() { return std::bit_cast<double>(U64()); }

std::string_view ByteReader::Raw(size_t count) {
    if (count > Remaining()) throw RecordingFormatError("truncated");
    std::string_view bytes = m_Bytes.substr(m_Offset, count);
    m_Offset += count;
    return bytes;
}

// For 32 bits the fifth byte comes at shift 28 and must be below 16, which rules out a
// continuation bit there too.
uint64_t ByteReader::Varint(int bits) {
    uint64_t value = 0;
    for (int shift = 0; shift < bits; shift += 7) {
        const uint8_t byte = U8();
        // The last byte that fits holds fewer than seven bits of the number, and no more.
        if (bits - shift < 7 && (byte >> (bits - shift)) != 0)
            throw RecordingFormatError("a number does not fit " + std::to_string(bits) + " bits");
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return value;
    }
    throw RecordingFormatError("a number does not fit " + std::to_string(bits) + " bits");
}

int32_t ByteReader::VarI32() {
    const uint32_t bits = VarU32();
    // 5 gives 2 with every bit flipped, which is -3.
    return static_cast<int32_t>((bits >> 1) ^ (0u - (bits & 1u)));
}

}  // namespace hb

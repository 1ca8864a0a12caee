/*
 * Turns numbers and text into little-endian bytes and back; Unsigned reads through Raw, which
 * checks the length left.
 */
#include "game/replay/Bytes.h"

#include <bit>

namespace hb {

void ByteWriter::Unsigned(uint64_t value, int count) {
    // Lowest byte first: 0x1234 in two bytes becomes 34 12.
    for (int i = 0; i < count; ++i) m_Bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<uint32_t>(value)); }

void ByteWriter::Text(std::string_view text) {
    if (text.size() > 0xFFFF)
        throw RecordingFormatError("a text of " + std::to_string(text.size()) + " bytes is too long");
    U16(static_cast<uint16_t>(text.size()));
    Raw(text);
}

uint64_t ByteReader::Unsigned(int count) {
    std::string_view bytes = Raw(static_cast<size_t>(count));
    uint64_t value = 0;
    // The uint8_t cast keeps a byte such as 0xFF from widening as -1 where char is signed.
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(i)])) << (8 * i);
    return value;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

std::string_view ByteReader::Raw(size_t count) {
    // Throws before the offset moves; the view returned points into the reader's bytes and is no
    // copy.
    if (count > Remaining()) throw RecordingFormatError("truncated");
    std::string_view bytes = m_Bytes.substr(m_Offset, count);
    m_Offset += count;
    return bytes;
}

}  // namespace hb

#pragma once
// Little-endian integers, varints and length-prefixed strings in a byte string: the layout
// of the recording files and of every payload kept in them (a best ride, a battle's
// frames). A reader never reads past its end; a read that would is refused with
// RecordingFormatError, so a cut-short or damaged buffer cannot be mistaken for data.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hb {

class RecordingFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteWriter {
public:
    ByteWriter() = default;
    // Goes on after `bytes`, which it takes over (Take gives them back).
    explicit ByteWriter(std::string bytes) noexcept : m_Bytes(std::move(bytes)) {}

    void U8(uint8_t value) { m_Bytes.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) { Unsigned(value, 2); }
    void U32(uint32_t value) { Unsigned(value, 4); }
    void U64(uint64_t value) { Unsigned(value, 8); }
    void I16(int16_t value) { U16(static_cast<uint16_t>(value)); }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    // Bit for bit, so a NaN or a negative zero reads back as itself.
    void F32(float value);
    void F64(double value);
    void Raw(std::string_view bytes) { m_Bytes.append(bytes); }
    // Seven bits a byte, low first, so small numbers (the steps of a recorded ride, a frame
    // where nothing changed) take one byte; a signed one is zigzag-mapped first (0, -1, 1,
    // -2... to 0, 1, 2, 3...). A number takes the same bytes whichever width wrote it.
    void VarU32(uint32_t value) { VarU64(value); }
    void VarU64(uint64_t value);
    void VarI32(int32_t value);
    // A string of at most 65535 bytes after its 16-bit length; throws RecordingFormatError
    // on a longer one.
    void Text(std::string_view text);

    [[nodiscard]] const std::string& Bytes() const noexcept { return m_Bytes; }
    [[nodiscard]] std::string Take() noexcept { return std::move(m_Bytes); }

private:
    void Unsigned(uint64_t value, int count);
    std::string m_Bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) noexcept : m_Bytes(bytes) {}

    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    double F64();
    std::string_view Raw(size_t count);
    // A varint with more bits than its width is refused, not cut down to another number.
    uint32_t VarU32() { return static_cast<uint32_t>(Varint(32)); }
    uint64_t VarU64() { return Varint(64); }
    int32_t VarI32();
    std::string_view Text() { return Raw(U16()); }

    [[nodiscard]] size_t Offset() const noexcept { return m_Offset; }
    [[nodiscard]] size_t Remaining() const noexcept { return m_Bytes.size() - m_Offset; }

private:
    uint64_t Unsigned(int count);
    uint64_t Varint(int bits);
    std::string_view m_Bytes;
    size_t m_Offset = 0;
};

}  // namespace hb

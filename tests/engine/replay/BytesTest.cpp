// The byte codec of the recordings: numbers read back whole at every width, laid out
// little-endian, and a buffer that is cut short or holds a number wider than its width is
// refused with the reason.
#include "engine/replay/Bytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>

#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

TEST(BytesTest, VariableLengthNumbersKeepTheirWholeRange) {
    ByteWriter out;
    // The values sit at the edges of the encoding: -64 and 63 are the ends of the one-byte range,
    // 64 is the first number past it, and the limits of the type show that no high bit is lost.
    const int32_t values[] = {0, -1, 1, 63, -64, 64, 300, -300, INT32_MAX, INT32_MIN};
    for (int32_t v : values) out.VarI32(v);
    out.VarU32(UINT32_MAX);
    // 127 is the largest number that fits the seven payload bits of one byte and 128 the first to
    // need a second.
    const uint64_t wide[] = {0, 127, 128, uint64_t{UINT32_MAX} + 1, UINT64_MAX};
    for (uint64_t v : wide) out.VarU64(v);
    ByteReader in(out.Bytes());
    for (int32_t v : values) EXPECT_EQ(in.VarI32(), v);
    EXPECT_EQ(in.VarU32(), UINT32_MAX);
    for (uint64_t v : wide) EXPECT_EQ(in.VarU64(), v);
    // Nothing left over means the reader took exactly as many bytes as the writer put down.
    EXPECT_EQ(in.Remaining(), 0u);
    ByteWriter small;
    small.VarI32(-64);
    small.VarI32(63);
    EXPECT_EQ(small.Bytes().size(), 2u) << "a step of under 64 cm takes one byte";
}

TEST(BytesTest, NumbersAreLaidOutLowByteFirst) {
    ByteWriter out("HB");
    out.U16(0x0102);
    out.U32(0x03040506);
    out.U64(0x0708090a0b0c0d0eull);
    out.F32(1.0f);
    out.F64(-2.0);
    out.VarU32(300);
    out.VarU64(300);
    out.Text("ab");
    // The length of 36 is given because the text contains zero bytes, at the first of which a
    // plain C string would end. The final "ab" is a literal of its own, since its letters would
    // otherwise be read as hex digits of the escape before it. The number 300 is 2 * 128 + 44, so
    // its first byte is 44 with the high bit set, 0xac, and its second is 2.
    EXPECT_EQ(out.Bytes(), std::string("HB\x02\x01\x06\x05\x04\x03\x0e\x0d\x0c\x0b\x0a\x09\x08\x07"
                                       "\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\xc0"
                                       "\xac\x02\xac\x02\x02\x00"
                                       "ab",
                                       36));
    // The fields carry no tags, so they must be read in the order in which they were written.
    ByteReader in(out.Bytes());
    EXPECT_EQ(in.Raw(2), "HB");
    EXPECT_EQ(in.U16(), 0x0102);
    EXPECT_EQ(in.U32(), 0x03040506u);
    EXPECT_EQ(in.U64(), 0x0708090a0b0c0d0eull);
    EXPECT_EQ(in.F32(), 1.0f);
    EXPECT_EQ(in.F64(), -2.0);
    EXPECT_EQ(in.VarU32(), 300u);
    EXPECT_EQ(in.VarU64(), 300u);
    EXPECT_EQ(in.Text(), "ab");
    EXPECT_EQ(in.Offset(), out.Bytes().size());
}

TEST(BytesTest, FloatsReadBackBitForBit) {
    ByteWriter out;
    out.F32(-0.0f);
    out.F32(std::nanf("7"));
    out.F64(std::nan("9"));
    ByteReader in(out.Bytes());
    // Bits are compared because == would accept 0.0 for -0.0 and would reject a NaN even against
    // itself.
    EXPECT_EQ(std::bit_cast<uint32_t>(in.F32()), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(std::bit_cast<uint32_t>(in.F32()), std::bit_cast<uint32_t>(std::nanf("7")));
    EXPECT_EQ(std::bit_cast<uint64_t>(in.F64()), std::bit_cast<uint64_t>(std::nan("9")));
}

// The stream operator lets the test framework print a failing case by its name instead of dumping
// its bytes.
struct RefusalCase {
    const char* name;
    std::string bytes;
    std::function<void(ByteReader&)> read;
    const char* reason;
    friend std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }
};

// Four bytes of a varint carry 28 bits, so a fifth may add only four more; 0x1f sets a fifth one,
// which is bit 32. Nine bytes carry 63 bits, so a tenth may add only one, and 0x02 sets bit 64.
const RefusalCase kRefusals[] = {
    {"Empty", "", [](ByteReader& in) { (void)in.U8(); }, "truncated"},
    {"HalfAWord", "\x01\x02\x03", [](ByteReader& in) { (void)in.U32(); }, "truncated"},
    {"AVarintWithoutItsEnd", "\x80\x80", [](ByteReader& in) { (void)in.VarU64(); }, "truncated"},
    {"ATextLongerThanItsBytes", std::string("\x05\x00" "abc", 5), [](ByteReader& in) { (void)in.Text(); },
     "truncated"},
    {"ANumberOverThirtyTwoBits", "\xff\xff\xff\xff\x1f", [](ByteReader& in) { (void)in.VarU32(); },
     "a number does not fit 32 bits"},
    {"ANumberOverSixtyFourBits", "\xff\xff\xff\xff\xff\xff\xff\xff\xff\x02", [](ByteReader& in) { (void)in.VarU64(); },
     "a number does not fit 64 bits"},
    {"AVarintRunningOnPastSixtyFourBits", "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x81\x00",
     [](ByteReader& in) { (void)in.VarU64(); }, "a number does not fit 64 bits"},
};

class BytesRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BytesRefusalTest, IsRefusedWithItsReason) {
    ByteReader in(GetParam().bytes);
    try {
        GetParam().read(in);
        // Reached only if the read returned normally, which means that bad bytes were accepted.
        FAIL() << "read";
    } catch (const RecordingFormatError& error) {
        EXPECT_STREQ(error.what(), GetParam().reason);
    }
}

// The case names become part of the test names, so they are written as single words without spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(EveryRefusal, BytesRefusalTest, ::testing::ValuesIn(kRefusals), CaseName());

}  // namespace
}  // namespace hb::test

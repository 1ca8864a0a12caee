/*
 * Checks the codecs that turn field values into JSON and back, without files, scenes or an engine.
 * One helper writes a value, compares the JSON and reads it back; the other reads JSON that does
 * not fit and compares the reported errors. Both read through a context that collects errors
 * together with their field path, so a test can inspect all of them after a single read.
 */
#include "engine/content/FieldCodecs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/OptionalFieldCodec.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace hb::test {
namespace {

// Records what reading reports, with the field path it was reported at.
class RecordingContext : public ReadContext {
public:
    // Does not throw, so reading goes on and one value can report several errors.
    void Error(const std::string& message) override { errors.push_back(m_Path + message); }
    // Finds no object for a reference, so a reference can only be tested here in its null form.
    Object* Resolve(const Json&, const std::type_info&) override { return nullptr; }
    // Builds the prefix of a message: an error in the second entry of a list is recorded as '[1]:
    // expected a whole number'.
    void PushField(const std::string& fieldName) override { m_Path += fieldName + ": "; }
    // Drops the whole path at once, which is enough for the cases below: their errors lie no
    // deeper than a list entry.
    void PopField() override { m_Path.clear(); }
    std::vector<std::string> errors;

private:
    std::string m_Path;
};

// Writes `value`, expects the authored form `json`, and reads that form back unchanged.
template <typename T>
void ExpectWrittenAndReadBack(const T& value, const char* json) {
    // One test calls this helper many times; the trace tells which JSON a failure belongs to.
    SCOPED_TRACE(json);
    const Json written = WriteFieldValue(value);
    EXPECT_EQ(written, Json::parse(json));
    RecordingContext ctx;
    // Starts from the default value, so for a value that differs from it the last comparison
    // proves that Read really stored something.
    T back{};
    FieldCodec<T>::Read(back, written, ctx);
    // The text after << is evaluated only when the check fails, that is when errors is not empty,
    // so front() is valid there.
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_TRUE(back == value);
}

TEST(FieldCodecsTest, EveryBuiltInKindWritesItsAuthoredFormAndReadsItBack) {
    ExpectWrittenAndReadBack(true, "true");
    ExpectWrittenAndReadBack(int8_t{-128}, "-128");
    ExpectWrittenAndReadBack(int32_t{-7}, "-7");
    // The largest unsigned 64-bit number does not fit a signed one, so this fails if the codec
    // takes a detour through int64_t.
    ExpectWrittenAndReadBack(std::numeric_limits<uint64_t>::max(), "18446744073709551615");
    // The float fractions used in these cases, 0.5 and 0.25, are exact in binary, so they equal
    // the doubles parsed from the text without a tolerance.
    ExpectWrittenAndReadBack(0.5f, "0.5");
    ExpectWrittenAndReadBack(-1e300, "-1e300");
    ExpectWrittenAndReadBack(std::string("hay"), R"("hay")");
    ExpectWrittenAndReadBack(TestMood::Wild, R"("Wild")");
    ExpectWrittenAndReadBack(Vector2{1, 2}, "[1, 2]");
    ExpectWrittenAndReadBack(Vector3{1, 2, 3}, "[1, 2, 3]");
    ExpectWrittenAndReadBack(Vector4{1, 2, 3, 4}, "[1, 2, 3, 4]");
    ExpectWrittenAndReadBack(Rect{1, 2, 3, 4}, "[1, 2, 3, 4]");
    ExpectWrittenAndReadBack(Color{1, 0, 0.5f, 0.25f}, "[1, 0, 0.5, 0.25]");
    // The identity rotation is authored as three zeros: the written form has three numbers, not
    // the four components of the quaternion.
    ExpectWrittenAndReadBack(Quaternion{1, 0, 0, 0}, "[0, 0, 0]");
    ExpectWrittenAndReadBack(std::vector<int32_t>{3, 1, 2}, "[3, 1, 2]");
    ExpectWrittenAndReadBack(std::vector<std::vector<std::string>>{{"a"}, {}}, R"([["a"], []])");
    ExpectWrittenAndReadBack(std::array<float, 2>{0.5f, 2}, "[0.5, 2]");
    ExpectWrittenAndReadBack(std::optional<int32_t>{}, "null");
    ExpectWrittenAndReadBack(std::optional<int32_t>{4}, "4");
    ExpectWrittenAndReadBack(Ref<Object>{}, "null");
}

TEST(FieldCodecsTest, RecordsWriteEveryRegisteredFieldAndReadThemBack) {
    TestStats stats;
    stats.hp = 3;
    stats.speed = 1.5f;
    stats.tags = {"a", "b"};
    const Json written = WriteFieldValue(stats);
    EXPECT_EQ(written["hp"], 3);
    EXPECT_EQ(written["speed"], 1.5);
    EXPECT_EQ(written["tags"], Json::parse(R"(["a", "b"])"));
    RecordingContext ctx;
    TestStats back;
    FieldCodec<TestStats>::Read(back, written, ctx);
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_EQ(back.hp, 3);
    EXPECT_EQ(back.tags, stats.tags);
}

// Reading `json` into a T reports exactly `errors` and leaves the value as it was.
template <typename T>
void ExpectRefused(const char* json, std::vector<std::string> errors) {
    SCOPED_TRACE(json);
    RecordingContext ctx;
    T value{};
    FieldCodec<T>::Read(value, Json::parse(json), ctx);
    // Compares the whole list, so an extra error fails just like a missing or reworded one.
    EXPECT_EQ(ctx.errors, errors);
    // Only numbers and bool have their value compared; for the other types just the errors are
    // checked.
    if constexpr (std::is_arithmetic_v<T>) {
        EXPECT_EQ(value, T{});
    }
}

TEST(FieldCodecsTest, ValuesOutsideTheirTypeAreRefusedWithTheRange) {
    ExpectRefused<int8_t>("128", {"number out of range (-128 to 127)"});
    ExpectRefused<uint8_t>("-1", {"number out of range (0 to 255)"});
    // This is 2 to the power of 63, one more than int64_t can hold. It still fits an unsigned
    // 64-bit number, so the parser accepts it and the codec has to notice.
    ExpectRefused<int64_t>("9223372036854775808", {"number out of range (-9223372036854775808 to 9223372036854775807)"});
    ExpectRefused<int32_t>("1.5", {"expected a whole number"});
    // A fine double, but beyond the largest float of about 3.4e38.
    ExpectRefused<float>("1e39", {"number out of range for a 32-bit float"});
    ExpectRefused<bool>("1", {"expected true or false"});
    ExpectRefused<TestMood>(R"("Angry")", {"unknown enumeration value 'Angry'"});
    ExpectRefused<TestMood>("0", {"expected the name of an enumeration value"});
    ExpectRefused<std::vector<int32_t>>("3", {"expected a list"});
    // A bad entry does not end the reading: entry 0 is fine, and entries 1 and 2 are both
    // reported, in order.
    ExpectRefused<std::vector<int32_t>>(R"([1, "two", 3.5])", {"[1]: expected a whole number", "[2]: expected a whole number"});
    ExpectRefused<std::array<float, 2>>("[1]", {"expected a list of 2 values"});
    ExpectRefused<Vector3>("[1, 2]", {"expected a list of 3 numbers"});
    ExpectRefused<TestStats>("[]", {"expected an object"});
}

}  // namespace
}  // namespace hb::test

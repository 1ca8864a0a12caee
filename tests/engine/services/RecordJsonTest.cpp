/*
 * Checks how record fields travel through JSON text. The float tests put a value in a record,
 * write it compactly, parse the text and read the field back, comparing both the text and the
 * result. The last test parses fixed text and shows how strict ReadField is about kind and range,
 * and that a missing field leaves its target as it was.
 */
#include "engine/services/RecordJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace hb {
namespace {

TEST(RecordJsonTest, FloatsAreWrittenInTheirShortestFormAndReadBackEqual) {
    struct Case {
        float value;
        const char* text;
    };
    // The last two rows are the ends of the range: 1e-45f rounds to the smallest positive float,
    // for which one digit is enough, while the largest float needs eight digits to be told from
    // its neighbour.
    const Case cases[] = {
        {1.0f, "1"},
        {0.1f, "0.1"},
        {0.75f, "0.75"},
        {-1.5f, "-1.5"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordJson record = RecordJson::object();
        record["v"] = c.value;
        const std::string text = WriteCompactJson(record);
        EXPECT_EQ(text, std::string("{\"v\":") + c.text + "}");
        // No case has the value 0, so a read that silently did nothing would fail the comparison.
        float back = 0;
        ReadField(ParseRecordJson(text), "v", back);
        EXPECT_EQ(back, c.value);
    }
}

TEST(RecordJsonTest, AFloatWithNoJsonFormIsWrittenAsNullAndReadsBackAsNaN) {
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        RecordJson record = RecordJson::object();
        record["v"] = value;
        const std::string text = WriteCompactJson(record);
        EXPECT_EQ(text, "{\"v\":null}");
        float back = 0;
        // A null is not treated as a missing field, which would leave 0 in place, nor as a wrong
        // kind, which would throw.
        ASSERT_NO_THROW(ReadField(ParseRecordJson(text), "v", back));
        EXPECT_TRUE(std::isnan(back));
    }
}

TEST(RecordJsonTest, FieldsOfTheWrongKindOrRangeThrowAndMissingOnesKeepTheDefault) {
    // The value of "big" is one more than an int32_t can hold, and "n" is exactly the lowest that
    // fits, so the two sit on either side of the range check.
    const RecordJson record = ParseRecordJson(R"({"f":"x","i":1.5,"big":2147483648,"s":3,"n":-2147483648})");
    float f = 2;
    int32_t i = 2;
    std::string s = "kept";
    EXPECT_THROW(ReadField(record, "f", f), RecordFormatError);
    EXPECT_THROW(ReadField(record, "i", i), RecordFormatError);
    EXPECT_THROW(ReadField(record, "big", i), RecordFormatError);
    EXPECT_THROW(ReadField(record, "s", s), RecordFormatError);
    ReadField(record, "n", i);
    EXPECT_EQ(i, std::numeric_limits<int32_t>::min());
    ReadField(record, "missing", f);
    ReadField(record, "missing", s);
    // The same variable was the target of the refused read of "f", so 2 here shows that neither a
    // throw nor a missing field touches it. The string is checked in the same way.
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(s, "kept");
}

}  // namespace
}  // namespace hb

/*
 * Checks curve evaluation and the reading and writing of curves as JSON. The evaluation tests
 * build curves in code and compare values at chosen times; the codec test reads one form after
 * another through a context that collects errors, which tells accepted forms from refused ones.
 */
#include "engine/anim/Curve.h"

#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace hb::test {
namespace {

class StrictContext : public ReadContext {
public:
    void Error(const std::string& message) override { errors.push_back(message); }
    Object* Resolve(const Json&, const std::type_info&) override { return nullptr; }
    void PushField(const std::string&) override {}
    void PopField() override {}
    std::vector<std::string> errors;
};

TEST(CurveTest, OneKeyIsConstantAndTheEndsHoldOutsideTheRange) {
    Curve one = Curve::Constant(3.5f);
    for (float t : {-100.0f, 0.0f, 0.3f, 1e6f}) EXPECT_EQ(one.Evaluate(t), 3.5f);
    Curve two{{0, 1, 0, 0}, {2, 5, 0, 0}};
    EXPECT_EQ(two.Evaluate(-1), 1);
    EXPECT_EQ(two.Evaluate(3), 5);
    // A NaN time must come back as NaN, not as the value of an end key; a curve without keys gives
    // 0.
    EXPECT_TRUE(std::isnan(two.Evaluate(std::nanf(""))));
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(CurveTest, HermiteSegmentsFollowTheirTangents) {
    Curve flat{{0, 440, 0, 0}, {1, 440, 0, 0}};
    // Compared exactly: between equal keys with zero tangents, no rounding may show.
    for (float t = 0; t <= 1; t += 0.013f) ASSERT_EQ(flat.Evaluate(t), 440.0f) << t;
    Curve eased{{0, 0, 0, 0}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.15625f);  // 3s² - 2s³
    Curve line = Curve::Linear({{0, 1}, {2, 0}, {3, 4}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 2.0f);
}

TEST(CurveTest, CodecReadsEveryAuthoredFormAndWritesKeysBack) {
    StrictContext ctx;
    Curve c;
    FieldCodec<Curve>::Read(c, Json(2.0), ctx);
    EXPECT_EQ(c, Curve::Constant(2));
    FieldCodec<Curve>::Read(c, Json::parse(R"([[1, 4], {"time": 0, "value": 2, "outTangent": 1}])"), ctx);
    // The keys were given out of order and come back sorted by time; the short form [1, 4] leaves
    // both tangents at 0.
    EXPECT_EQ(c, (Curve{{0, 2, 0, 1}, {1, 4, 0, 0}}));
    FieldCodec<Curve>::Read(c, Json::parse(R"({"linear": [[0, 1], [1, 0]]})"), ctx);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.75f);
    EXPECT_TRUE(ctx.errors.empty());
    Curve back;
    FieldCodec<Curve>::Read(back, WriteFieldValue(c), ctx);
    EXPECT_EQ(back, c);
    // Three numbers are not a key form, so this read adds the only error.
    FieldCodec<Curve>::Read(c, Json::parse(R"([[1, 2, 3]])"), ctx);
    EXPECT_EQ(ctx.errors.size(), 1u);
}

}  // namespace
}  // namespace hb::test

/*
 * Checks fields that hold an object of one of several kinds of a base class, chosen by the "type"
 * key in the authored JSON. A small family of shapes is declared and registered first; the fixture
 * then wraps a JSON list in a ShapeSet asset, installs the folder and loads the asset through the
 * library. The tests look at the loaded entries, at copies of them, or at the error the load
 * throws.
 */
#include <ostream>
#include "engine/content/PolymorphicField.h"

#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// Abstract, so an entry can only be filled by a derived kind. Area gives the kinds results by
// which the tests can tell what was loaded.
class Shape {
public:
    virtual ~Shape() = default;
    std::string label;
    [[nodiscard]] virtual float Area() const = 0;
};
class Disc : public Shape {
public:
    float radius = 1;
    // The factor 3 keeps the expected areas whole: radius 2 gives 3 * 2 * 2 = 12, and radius 5
    // gives 75.
    [[nodiscard]] float Area() const override { return 3 * radius * radius; }
};
class Tile : public Shape {
public:
    float side = 1;
    [[nodiscard]] float Area() const override { return side * side; }
};
// Registered, but not as a kind of Shape.
class Stray : public Shape {
public:
    [[nodiscard]] float Area() const override { return 0; }
};

class ShapeSet : public DataAsset {
public:
    std::vector<Polymorphic<Shape>> shapes;
};

}  // namespace
}  // namespace hb::test

namespace hb {
using test::Disc;
using test::Shape;
using test::ShapeSet;
using test::Stray;
using test::Tile;
// The field of the base is registered once, here. Kinds take it over through Base<Shape>, which is
// why 'label' can be authored on a Disc.
HB_REGISTER(Shape) { type.Field("label", &Shape::label); }
// Registers Disc and also enters it among the kinds of Shape. Naming the base is not enough for
// that: Stray does so too, but through plain HB_REGISTER, and is refused as an entry.
HB_REGISTER_KIND(Shape, Disc) {
    type.Base<Shape>();
    type.Field("radius", &Disc::radius);
}
HB_REGISTER_KIND(Shape, Tile) {
    type.Base<Shape>();
    type.Field("side", &Tile::side);
}
HB_REGISTER(Stray) { type.Base<Shape>(); }
HB_REGISTER(ShapeSet) {
    type.Base<DataAsset>();
    type.Field("shapes", &ShapeSet::shapes);
}
}  // namespace hb

namespace hb::test {
namespace {

class PolymorphicFieldTest : public EngineFixture {
protected:
    // Takes only the JSON text of the list and puts the asset around it. Content that is refused
    // leaves this function as a ContentError, which the refusal tests catch.
    ShapeSet& Load(const std::string& shapes) {
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("assets/Shapes.json", R"({"type": "ShapeSet", "fields": {"shapes": )" + shapes + "}}");
        return InstallContent(engine, content.Dir()).LoadAsset<ShapeSet>("assets/Shapes.json");
    }
    // A member and not a local of Load, so the folder object lives until the test is over.
    TempContent content;
};

TEST_F(PolymorphicFieldTest, EachEntryBecomesItsNamedKindWithItsBaseFields) {
    ShapeSet& set = Load(R"([{"type": "Disc", "fields": {"radius": 2, "label": "sun"}}, {"type": "Tile"}, null])");
    ASSERT_EQ(set.shapes.size(), 3u);
    // The default radius of 1 would give 3, so 12 shows that the authored radius was read.
    EXPECT_FLOAT_EQ(set.shapes[0]->Area(), 12);
    EXPECT_EQ(set.shapes[0]->label, "sun");
    EXPECT_NE(dynamic_cast<Tile*>(set.shapes[1].Get()), nullptr);
    // A null entry keeps its place in the list and is empty.
    EXPECT_FALSE(set.shapes[2]);
    EXPECT_EQ(WriteFieldValue(set.shapes[0]),
              Json::parse(R"({"type": "Disc", "fields": {"label": "sun", "radius": 2.0}})"));
}

TEST_F(PolymorphicFieldTest, CopiesAreDeepAndKeepTheKind) {
    ShapeSet& set = Load(R"([{"type": "Disc", "fields": {"radius": 2}}])");
    // The copy must be a new Disc, neither a second pointer to the same object nor a bare Shape.
    // Changing it to radius 5 gives 75 there, while the source stays at 12.
    Polymorphic<Shape> copy = set.shapes[0];
    ASSERT_NE(copy.Get(), set.shapes[0].Get());
    // The cast is valid because the entry was authored as a Disc and a copy keeps the kind.
    static_cast<Disc&>(*copy).radius = 5;
    EXPECT_FLOAT_EQ(set.shapes[0]->Area(), 12);
    EXPECT_FLOAT_EQ(copy->Area(), 75);
}

// Shares its name with the struct of the other refusal test. Both stand in unnamed namespaces, so
// they do not clash.
struct RefusalCase {
    const char* label;
    const char* shapes;
    const char* message;
};
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.label; }

// PolymorphicFieldTest is a GoogleTest fixture already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PolymorphicRefusalTest : public PolymorphicFieldTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PolymorphicRefusalTest, NamesTheEntry) {
    try {
        Load(GetParam().shapes);
        // Reached only when the load did not throw. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        ASSERT_EQ(e.Problems().size(), 1u);
        EXPECT_EQ(e.Problems()[0].ToString(), GetParam().message);
    }
}

// The lists have one entry, so the index is 0 throughout. UnknownKey extends the path down to the
// key itself, 'shapes[0].colour'; the other rows stop at the entry.
const RefusalCase kRefusals[] = {
    {"KindOfNoFamily", R"([{"type": "Stray"}])", "assets/Shapes.json: field 'shapes[0]': 'Stray' is not a kind of Shape"},
    {"UnknownKey", R"([{"type": "Disc", "colour": 1}])",
     "assets/Shapes.json: field 'shapes[0].colour': unknown key (known: type, fields)"},
    {"NoType", R"([{"fields": {}}])",
     "assets/Shapes.json: field 'shapes[0]': needs a \"type\": the registered name of a kind of Shape"},
    {"NotAnObject", R"([3])",
     "assets/Shapes.json: field 'shapes[0]': expected {\"type\": <a kind of Shape>, \"fields\": {...}} or null"},
};

// The label becomes part of the test name, so labels must be unique and made of letters and
// digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Entries, PolymorphicRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace hb::test

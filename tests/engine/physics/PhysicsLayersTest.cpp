/*
 * Checks how a layer asset fills the global layer table and which fields the physics types expose
 * to the type registry. The asset is built in code and OnAfterLoad is called by hand to apply it,
 * after which the table is read back through its static functions.
 */
#include <gtest/gtest.h>

#include "engine/content/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

class PhysicsLayersTest : public PhysicsFixture {};

TEST_F(PhysicsLayersTest, AnAssetNamesLayersAndIgnoresPairsSymmetrically) {
    PhysicsLayers layers;
    layers.name = "Layers";
    // The index in this list is the layer number, so Enemies is 1 and Towers is 8. The empty entry
    // at 0 leaves the name Default in place.
    layers.layerNames = {"", "Enemies", "", "", "", "", "", "", "Towers"};
    layers.ignoredPairs = {{"Enemies", "Towers"}, {"Enemies", "Nowhere"}};
    layers.OnAfterLoad();
    EXPECT_EQ(LayerTable::Layer("Enemies"), 1);
    EXPECT_EQ(LayerTable::Name(0), "Default");
    // A name that is not in the table adds no bit to the mask.
    EXPECT_EQ(LayerTable::Mask({"Enemies", "Towers", "Unknown"}), LayerBit(1) | LayerBit(8));
    EXPECT_FALSE(LayerTable::Collides(1, 8));
    EXPECT_FALSE(LayerTable::Collides(8, 1));
    EXPECT_TRUE(LayerTable::Collides(1, 1));
    // The pair with an unknown name is reported and skipped, while the valid pair beside it still
    // takes effect.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PHYSICS] Layers ignores unknown layer pair 'Enemies', 'Nowhere'"));
}

TEST_F(PhysicsLayersTest, ComponentsRegisterTheirAuthoredFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"BoxShape", {"isTrigger", "center", "size"}},
        {"SphereShape", {"isTrigger", "center", "radius"}},
        {"CapsuleShape", {"isTrigger", "center", "radius", "height", "axis"}},
        {"MeshShape", {"isTrigger", "vertices", "triangles", "colors"}},
        {"PhysicsBody", {"mass", "isKinematic", "useGravity", "maxAngularVelocity"}},
        {"PhysicsLayers", {"layerNames", "ignoredPairs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* info = TypeRegistry::Instance().Find(c.type);
        // Ends the test here on an unregistered type, before the pointer is used below.
        ASSERT_NE(info, nullptr);
        std::vector<std::string> names;
        for (const FieldInfo* f : info->AllFields()) names.push_back(f->name);
        // Comparing whole vectors makes the order of registration count as well as the names.
        EXPECT_EQ(names, c.fields);
    }
}

}  // namespace
}  // namespace hb::test

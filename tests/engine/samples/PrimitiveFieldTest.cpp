/*
 * Builds a seeded field of 300 primitives, steps once and checks that the main camera sees all 301
 * renderers, ground included, and that they have a material.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/samples/PrimitiveField.h"
#include "tests/support/EngineFixture.h"

namespace hb {
namespace {

class PrimitiveFieldTest : public test::EngineFixture {};

TEST_F(PrimitiveFieldTest, EveryPrimitiveIsInViewOfTheMainCamera) {
    BuildPrimitiveField(ActiveScene(), {.count = 300, .seed = 7});
    Step();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto renderers = engine.FindComponents<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 301u) << "the primitives and the ground";
    int seen = 0;
    // Visibility depends on both the world bounds and the owner's layer, so a wrong layer would
    // lower the count too.
    for (MeshRenderer* r : renderers) seen += camera->Sees(r->WorldBounds(), r->Owner().layer) ? 1 : 0;
    EXPECT_EQ(seen, 301);
    for (MeshRenderer* r : renderers) ASSERT_NE(r->SharedMaterial(0), nullptr);
}

}  // namespace
}  // namespace hb

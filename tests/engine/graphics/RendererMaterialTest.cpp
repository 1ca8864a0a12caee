/*
 * Covers how a renderer shares materials and when it makes its own copy. Asking for `GetMaterial`
 * replaces the shared material of that slot with a private copy, which lasts until the slot gets
 * another material or the renderer is destroyed. Tests tell copy from original by address and
 * watch a copy's life through a `Ref`. A last test looks up the registered types and fields.
 */
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace hb {
namespace {

class RendererMaterialTest : public test::EngineFixture {
protected:
    RendererMaterialTest() {
        red.color = Color{1, 0, 0, 1};
        blue.color = Color{0, 0, 1, 1};
    }
    MeshRenderer& NewRenderer(std::vector<Material*> materials) {
        auto& renderer = Create("Model").AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials(materials);
        return renderer;
    }
    // Both belong to the fixture and not to a renderer, so they must outlive the renderers that
    // point to them within a test.
    Material red{"Red"};
    Material blue{"Blue"};
};

TEST_F(RendererMaterialTest, ChangingOwnCopyLeavesSharedAssetAndOtherRenderersAlone) {
    auto& first = NewRenderer({&red, &blue});
    auto& second = NewRenderer({&red});

    Material& copy = first.GetMaterial(0);
    copy.color = Color{0, 1, 0, 1};

    EXPECT_EQ(red.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(second.SharedMaterial(0), &red);
    // After the request, the slot itself holds the copy, so `SharedMaterial(0)` no longer returns
    // `red`.
    EXPECT_EQ(first.SharedMaterial(0), &copy);
    EXPECT_EQ(first.SharedMaterial(1), &blue) << "other slots keep the shared material";
    EXPECT_EQ(copy.name, "Red (Instance)");
    EXPECT_TRUE(first.HasOwnCopy(0));
    EXPECT_FALSE(first.HasOwnCopy(1));
}

TEST_F(RendererMaterialTest, RepeatedRequestsReturnTheSameCopy) {
    auto& renderer = NewRenderer({&red});
    Material* once = &renderer.GetMaterial(0);
    // Were a new copy made per call, changes made through an earlier reference would be lost to
    // the renderer.
    EXPECT_EQ(&renderer.GetMaterial(0), once);
    EXPECT_EQ(renderer.GetMaterials(), std::vector<Material*>{once});
}

TEST_F(RendererMaterialTest, CopyIsFreedWhenItsSlotGetsAnotherMaterial) {
    auto& renderer = NewRenderer({&red});
    Ref<Material> copy = &renderer.GetMaterial(0);
    auto before = std::vector<Material*>{&red};

    // Putting `red` back leaves no slot holding the copy, which is what ends its life.
    renderer.SetSharedMaterials(before);

    // The `Ref` does not keep the copy alive; it tests false once the material is gone.
    EXPECT_FALSE(copy) << "the renderer frees a copy no slot holds";
    EXPECT_EQ(renderer.SharedMaterial(0), &red);
}

TEST_F(RendererMaterialTest, CopiesDieWithTheRenderer) {
    auto& renderer = NewRenderer({&red});
    Ref<Material> copy = &renderer.GetMaterial(0);
    engine.Destroy(&renderer.Owner());
    // The step lets the requested destruction finish before the copy is checked.
    Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(red.IsAlive());
}

TEST_F(RendererMaterialTest, EmptySlotCopiesTheDefaultMaterial) {
    auto& renderer = NewRenderer({});
    Material& copy = renderer.GetMaterial();
    // The list was empty, so the request also has to create slot 0 to hold the copy.
    EXPECT_EQ(renderer.MaterialCount(), 1);
    EXPECT_EQ(copy.color, Material::Default().color);
}

TEST_F(RendererMaterialTest, IndicesOutsideTheListAreRejected) {
    auto& renderer = NewRenderer({&red});
    EXPECT_THROW(renderer.GetMaterial(1), IndexOutOfRangeError);
    EXPECT_THROW(renderer.SetSharedMaterial(-1, &blue), IndexOutOfRangeError);
    // Reading outside the list gives null, whereas copying or setting there throws.
    EXPECT_EQ(renderer.SharedMaterial(5), nullptr);
}

TEST(RendererRegistration, AuthoredFieldsAreRegistered) {
    const TypeInfo* renderer = TypeRegistry::Instance().Find("MeshRenderer");
    // Fatal on purpose: the lines below dereference the pointer.
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->FindField("materials"), nullptr);
    EXPECT_NE(renderer->FindField("mesh"), nullptr);
    const TypeInfo* material = TypeRegistry::Instance().Find("Material");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->kind, TypeKind::DataAsset);
    EXPECT_NE(material->FindField("emissionColor"), nullptr);
    for (const char* name : {"Camera", "Light", "AmbientLight"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr);
    }
}

}  // namespace
}  // namespace hb

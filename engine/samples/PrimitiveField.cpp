/*
 * Builds a repeatable picture under one root object: camera, sun, ground, a grid of primitives, a
 * UI strip, a particle fountain and point lamps. The root's store is added first because the rest
 * borrows plain pointers to the materials and sprites it owns. Shapes, sizes, colours and lamp
 * places are drawn from one generator seeded by the options, so the order of the draws is part of
 * the result: an extra draw in the middle changes everything placed after it.
 */
#include "engine/samples/PrimitiveField.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace hb {
namespace {

// Owns the field's materials so they live exactly as long as the scene's objects.
class MaterialStore final : public Component {
public:
    // Held through unique_ptr so that the pointers handed out stay valid when the vector grows and
    // moves its elements.
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Sprite>> sprites;
    Sprite* AddSprite(SpriteShape shape) {
        sprites.push_back(std::make_unique<Sprite>());
        sprites.back()->shape = shape;
        return sprites.back().get();
    }
    Material* Add(Color colour, Color emission = Color::Black()) {
        auto m = std::make_unique<Material>("Field");
        m->color = colour;
        m->emissionColor = emission;
        materials.push_back(std::move(m));
        return materials.back().get();
    }
};

// A caption and a row of vector icons across the top, so the picture carries UI too.
void BuildOverlay(SceneObject& root, MaterialStore& store, int count) {
    SceneObject& canvasObject = root.CreateChild("Overlay");
    canvasObject.AddComponent<UiRect>();
    canvasObject.AddComponent<Canvas>();
    auto place = [](SceneObject& o, Vector2 position, Vector2 size) -> UiRect& {
        auto& rect = o.AddComponent<UiRect>();
        // Both anchors and the pivot sit in the top left corner, so positions are measured from
        // there and a negative y goes down.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.anchoredPosition = position;
        rect.sizeOffset = size;
        return rect;
    };
    SceneObject& caption = canvasObject.CreateChild("Caption");
    place(caption, {24, -16}, {700, 40});
    auto& label = caption.AddComponent<TextLabel>();
    label.text = std::to_string(count) + " primitives";
    label.fontSize = 30;
    label.alignment = TextAlignment::MiddleLeft;
    const SpriteShape shapes[] = {SpriteShape::Star, SpriteShape::Heart, SpriteShape::Coin, SpriteShape::Gem,
                                  SpriteShape::Lock, SpriteShape::Gear};
    // Paired with `shapes` by index, so both lists must keep the same length and order.
    const Color tints[] = {{1, 0.84f, 0.2f, 1}, {0.9f, 0.2f, 0.3f, 1}, {1, 0.75f, 0.2f, 1},
                           {0.3f, 0.8f, 0.95f, 1}, {0.5f, 0.5f, 0.55f, 1}, {0.8f, 0.8f, 0.8f, 1}};
    for (size_t i = 0; i < std::size(shapes); ++i) {
        SceneObject& icon = canvasObject.CreateChild("Icon");
        // A step of 56 for icons 48 wide leaves gaps of 8; the sixth icon starts at 24 + 56 * 5 =
        // 304.
        place(icon, {24 + 56 * static_cast<float>(i), -64}, {48, 48});
        auto& image = icon.AddComponent<Image>();
        image.sprite = store.AddSprite(shapes[i]);
        image.color = tints[i];
        if (shapes[i] == SpriteShape::Coin) {
            image.fillMethod = FillMethod::Radial360;
            image.fillAmount = 0.7f;
        }
    }
}

// Uses exactly one draw per call; a draw of 0.5 between 0.4 and 1.0 gives 0.7.
float Range(SeededRandom& random, float lo, float hi) { return lo + static_cast<float>(random.NextDouble()) * (hi - lo); }

}  // namespace

void BuildPrimitiveField(Scene& scene, const PrimitiveFieldOptions& options) {
    SeededRandom random(options.seed);
    SceneObject& root = scene.CreateObject("PrimitiveField");
    auto& store = root.AddComponent<MaterialStore>();

    std::vector<Material*> palette;
    const Color colours[] = {{0.85f, 0.33f, 0.25f, 1}, {0.95f, 0.76f, 0.30f, 1}, {0.36f, 0.66f, 0.38f, 1},
                             {0.30f, 0.50f, 0.80f, 1}, {0.62f, 0.42f, 0.28f, 1}, {0.90f, 0.90f, 0.86f, 1},
                             {0.55f, 0.35f, 0.70f, 1}};
    for (const Color& c : colours) palette.push_back(store.Add(c));
    // Kept out of the palette so that an ordinary colour draw cannot pick it; the grid loop
    // chooses it by a roll of its own.
    Material* glowing = store.Add({1, 0.9f, 0.6f, 1}, {0.6f, 0.45f, 0.2f, 1});

    SceneObject& cameraObject = root.CreateChild("Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.GetTransform().SetPosition({0, 14, -34});
    // Comes after the position is set, since the direction depends on where the camera stands.
    cameraObject.GetTransform().LookAt({0, 0, 12});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.farPlane = 300;

    SceneObject& sun = root.CreateChild("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    auto& sunLight = sun.AddComponent<Light>();
    sunLight.color = {1, 0.96f, 0.88f, 1};
    sunLight.intensity = 0.9f;

    SceneObject& ground = root.CreateChild("Ground");
    ground.GetTransform().SetLocalScale({12, 1, 12});
    auto& groundRenderer = ground.AddComponent<MeshRenderer>();
    groundRenderer.mesh = PrimitiveShape::Plane;
    groundRenderer.SetSharedMaterial(store.Add({0.42f, 0.62f, 0.32f, 1}));

    // A square patch in front of the camera, as dense as the count asks.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(options.count, 1)))));
    // The patch is 60 units wide whatever the count. For 2000 primitives the root is 44.7, so
    // `side` is 45 and the spacing about 1.33. `side` is at least 1 even for a count of zero,
    // which keeps this division defined.
    float spacing = 60.0f / static_cast<float>(side);
    for (int i = 0; i < options.count; ++i) {
        SceneObject& object = root.CreateChild("Primitive");
        float x = (static_cast<float>(i % side) + 0.5f) * spacing - 30;
        // The row: whole rows of `side` come before it.
        float z = (static_cast<float>(i / side) + 0.5f) * spacing - 12;  // NOLINT(bugprone-integer-division)
        // Between 0.32 and 0.8 of the spacing, so primitives shrink as the grid gets denser.
        float size = Range(random, 0.4f, 1.0f) * spacing * 0.8f;
        auto& renderer = object.AddComponent<MeshRenderer>();
        // The draw is cast straight to the enum, so the shapes wanted here must keep the values 0
        // to 3.
        renderer.mesh = static_cast<PrimitiveShape>(random.Next(4));  // the closed shapes
        // Lifts the centre so that the shape rests on the ground at height 0: cylinders and
        // capsules are taken as two units tall at scale 1, the others as one.
        float height = renderer.mesh == PrimitiveShape::Cylinder || renderer.mesh == PrimitiveShape::Capsule ? size : size * 0.5f;
        object.GetTransform().SetPosition({x, height, z});
        object.GetTransform().SetEulerAngles({0, Range(random, 0, 360), 0});
        object.GetTransform().SetLocalScale(Vector3{size});
        // About one in twenty glows. The colour is drawn only when that roll fails, so a glowing
        // primitive uses one draw fewer.
        renderer.SetSharedMaterial(random.Next(20) == 0 ? glowing : palette[static_cast<size_t>(random.Next(
                                                                        static_cast<int>(palette.size())))]);
    }

    BuildOverlay(root, store, options.count);

    // A fountain of sparks in the middle, so particle billboards are part of the picture.
    SceneObject& fountain = root.CreateChild("Sparks");
    fountain.GetTransform().SetPosition({0, 2, 8});
    auto& sparks = fountain.AddComponent<ParticleSystem>();
    // At 80 a second and 1.5 seconds of life about 120 sparks are alive at once, well under the
    // cap of 300.
    sparks.emissionRate = 80;
    sparks.maxParticles = 300;
    sparks.startSpeed = 6;
    sparks.startSize = 0.5f;
    sparks.endSize = 0.1f;
    sparks.gravity = 0.8f;
    sparks.startLifetime = 1.5f;
    sparks.startColour = {1, 0.85f, 0.3f, 1};
    sparks.endColour = {1, 0.3f, 0.1f, 0};

    // Lamps are drawn after the grid, so changing their number leaves the primitives as they were.
    for (int i = 0; i < options.pointLights; ++i) {
        SceneObject& lamp = root.CreateChild("Lamp");
        // The braces make the compiler evaluate x before z; as plain function arguments the two
        // draws could swap.
        lamp.GetTransform().SetPosition({Range(random, -25, 25), 3, Range(random, -5, 40)});
        auto& light = lamp.AddComponent<Light>();
        light.type = LightType::Point;
        light.color = {1, 0.7f, 0.4f, 1};
        light.intensity = 1.5f;
        light.range = 14;
    }
}

}  // namespace hb

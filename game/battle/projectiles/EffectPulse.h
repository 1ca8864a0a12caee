#pragma once
// A flash that grows and fades over its short life: each time its object is switched on
// (a pooled effect taken out) it starts again at `startScale` and `startColour`, and over
// `duration` seconds runs to `endScale` and `endColour`, then holds there. The shape glows
// in its own colour and fades with its alpha, so it reads in shade and in sun alike.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace hb {

class Material;
class MeshRenderer;

class EffectPulse : public Component {
public:
    float duration = 0.3f;  // seconds
    Vector3 startScale{1};
    Vector3 endScale{1};
    Color startColour = Color::White();
    Color endColour{1, 1, 1, 0};

    // Seconds since the pulse began; `duration` and more once it has run out.
    [[nodiscard]] float age() const noexcept { return m_Age; }

protected:
    // The renderer's own copy of its material is made here, with the object (for a pooled
    // effect, when its pool grows), never in the middle of play.
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void Apply(float t);

    Ref<Material> m_Material;
    float m_Age = 0;
};

}  // namespace hb

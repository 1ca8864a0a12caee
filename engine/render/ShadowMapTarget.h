#pragma once
// The depth texture the sun's shadow maps are drawn into: the cascades side by side in one
// texture (one sampler for the lit shader, whatever the count), compared in hardware with
// linear filtering so each lookup is already a 2 x 2 filtered one.
#include <cstdint>

#include "engine/render/Gl.h"

namespace hb::render {

class ShadowMapTarget {
public:
    ShadowMapTarget() = default;
    ~ShadowMapTarget();
    ShadowMapTarget(const ShadowMapTarget&) = delete;
    ShadowMapTarget& operator=(const ShadowMapTarget&) = delete;

    // Makes the texture for `cascades` maps of `resolution` texels a side, unless it is
    // there already; false when the driver refuses the frame buffer.
    bool Prepare(int cascades, int resolution);
    // Counts the textures made: what a map held before a new one was made is gone.
    [[nodiscard]] uint64_t Generation() const noexcept { return m_Generation; }
    // Binds the frame buffer for drawing depth only.
    void BeginCascades();
    // Clears cascade `index`'s map alone and aims the drawing at it; the others keep theirs.
    void BeginCascade(int index) const;
    [[nodiscard]] GLuint Texture() const noexcept { return m_Depth; }
    [[nodiscard]] int Cascades() const noexcept { return m_Cascades; }
    [[nodiscard]] int Resolution() const noexcept { return m_Resolution; }

private:
    void Release();

    GLuint m_Framebuffer = 0;
    GLuint m_Depth = 0;
    int m_Cascades = 0;
    int m_Resolution = 0;
    bool m_Failed = false;
    uint64_t m_Generation = 0;  // the driver refused this size once; not asked again every frame
};

}  // namespace hb::render

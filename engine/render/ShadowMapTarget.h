#pragma once
// The depth texture the sun's shadow maps are drawn into: the cascades side by side in one
// texture (one sampler for the lit shader, whatever the count), compared in hardware with
// linear filtering so each lookup is already a 2 x 2 filtered one.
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
    // Binds the frame buffer, clears it and aims the viewport at cascade `index` next.
    void BeginCascades();
    void AimAt(int index) const;
    [[nodiscard]] GLuint Texture() const noexcept { return m_Depth; }
    [[nodiscard]] int Cascades() const noexcept { return m_Cascades; }
    [[nodiscard]] int Resolution() const noexcept { return m_Resolution; }

private:
    void Release();

    GLuint m_Framebuffer = 0;
    GLuint m_Depth = 0;
    int m_Cascades = 0;
    int m_Resolution = 0;
    bool m_Failed = false;  // the driver refused this size once; not asked again every frame
};

}  // namespace hb::render

#pragma once
// GLSL sources. They are written for "#version 330 core" and keep to what GLSL ES 3.00
// also accepts (explicit attribute locations, no fixed-function state, no double
// precision), so a phone build only changes the version line.
namespace hb::render::shaders {

// Lighting is worked out per vertex: every triangle carries its face normal, so the sun
// and ambient terms are already per face, and the point lights vary smoothly across it.
inline constexpr const char* k_LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aEmission;
layout(location = 11) in vec4 aVertexColor;  // white for primitives

const int kMaxPointLights = 8;
uniform mat4 uViewProjection;
uniform vec3 uAmbient;
uniform vec3 uSunTravel;   // the direction the sun's light travels
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPositionRange[kMaxPointLights];
uniform vec3 uPointColor[kMaxPointLights];

out vec4 vColor;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunTravel), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - world.xyz;
        float distance = length(toLight);
        float fade = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * (fade * fade) * max(dot(n, toLight / max(distance, 1e-4)), 0.0);
    }
    vColor = vec4(aColor.rgb * aVertexColor.rgb * light + aEmission.rgb, aColor.a);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* k_LitFragment = R"(#version 330 core
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The anti-aliasing resolve: one triangle that covers the window, made from the vertex
// index alone (no vertex buffer), averaging the samples of each pixel as a resolving blit
// does. A blit would do the same, but a software driver compiles its own resolve code on
// every start, while a program of ours is kept in the driver's shader cache. Multisampled
// textures need GLSL ES 3.10 on phones.
inline constexpr const char* k_ResolveVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* k_ResolveFragment = R"(#version 330 core
uniform sampler2DMS uColor;
uniform int uSamples;
layout(location = 0) out vec4 fragColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uColor, pixel, i);
    fragColor = sum / float(uSamples);
}
)";

// The UI: ImGui's vertices in window pixels, tinted by their colour and the atlas texel
// (white where there is no glyph).
inline constexpr const char* k_UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* k_UiFragment = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace hb::render::shaders

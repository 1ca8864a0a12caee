#pragma once
// GLSL sources. They are written for "#version 330 core" and keep to what GLSL ES 3.00
// also accepts (explicit attribute locations, no fixed-function state, no double
// precision), so a phone build only changes the version line.
namespace hb::render::shaders {

// Lighting is worked out per vertex: every triangle carries its face normal, so the sun
// and ambient terms are already per face, and the point lights vary smoothly across it.
// The shadow-map coordinates and the view depth (for fog and the choice of cascade) are
// affine in the world position, so working them out per vertex and interpolating gives
// the exact per-pixel values, even across a ground of two triangles; the fragments only
// look the maps up. The program is built without shadows (SHADOWS undefined) and for each
// cascade count (CASCADES) and filter (TAPS) a quality level asks for, so no level
// interpolates or looks up what it does not use. A software renderer runs both sides of a
// branch that its pixels disagree on, so the fragments choose with arithmetic instead.
inline constexpr const char* k_LitVertex = R"(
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
uniform vec3 uEye;
uniform vec3 uViewForward;

out float vDepth;    // metres ahead of the camera
#ifdef SHADOWS
out vec4 vBase;      // lit by all but the sun, with emission; and the surface's alpha
out vec3 vSunLit;    // the sun's share, before shadowing

const int kMaxCascades = CASCADES;
uniform mat4 uShadowMatrix[kMaxCascades];   // zero for a cascade not drawn
uniform float uCascadeTexel[kMaxCascades];  // a texel's size in metres
out vec3 vShadow0;
#if CASCADES > 1
out vec3 vShadow1;
out vec3 vShadow2;
#endif

// Moved a texel or two along the normal first (more on faces that turn from the sun), which
// keeps lit faces from shadowing themselves without lifting shadows off the feet.
vec3 ShadowCoordinate(int cascade, vec3 world, vec3 n, float slope) {
    vec3 offset = n * uCascadeTexel[cascade] * (0.6 + 1.4 * slope);
    return (uShadowMatrix[cascade] * vec4(world + offset, 1.0)).xyz;
}
#else
out vec4 vColor;     // the whole of the light, with the surface's alpha
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - world.xyz;
        float distance = length(toLight);
        float fade = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * (fade * fade) * max(dot(n, toLight / max(distance, 1e-4)), 0.0);
    }
    vec3 albedo = aColor.rgb * aVertexColor.rgb;
    float facing = max(dot(n, -uSunTravel), 0.0);
    vDepth = dot(world.xyz - uEye, uViewForward);
#ifdef SHADOWS
    vBase = vec4(albedo * light + aEmission.rgb, aColor.a);
    vSunLit = albedo * uSunColor * facing;
    vShadow0 = ShadowCoordinate(0, world.xyz, n, 1.0 - facing);
#if CASCADES > 1
    vShadow1 = ShadowCoordinate(1, world.xyz, n, 1.0 - facing);
    vShadow2 = ShadowCoordinate(2, world.xyz, n, 1.0 - facing);
#endif
#else
    vColor = vec4(albedo * (light + uSunColor * facing) + aEmission.rgb, aColor.a);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Each shadow tap is a hardware 2 x 2 compare; four taps half a texel apart soften the
// edge to about 3 x 3. Fog follows the view depth: it closes in at the far plane, where
// the drawing ends, in the colour the sky has at the horizon.
inline constexpr const char* k_LitFragment = R"(
uniform vec3 uFogColor;
// The fog's share before easing is affine in the view depth: depth * x + y (both 0 for
// a camera without fog).
uniform vec2 uFogLine;

in float vDepth;
layout(location = 0) out vec4 fragColor;

#ifdef SHADOWS
const int kMaxCascades = CASCADES;
uniform sampler2DShadow uShadowMap;
uniform float uCascadeEnd[kMaxCascades];  // view depth where each cascade stops
// The last cascade fades out before it ends, so no line marks where shadows stop: the
// sun's share of a pixel is clamp(x - depth * y) shadowed.
uniform vec2 uShadowFade;
uniform vec2 uShadowTexel;                 // a texel in texture coordinates
in vec4 vBase;
in vec3 vSunLit;
in vec3 vShadow0;
#if CASCADES > 1
in vec3 vShadow1;
in vec3 vShadow2;
#endif

float SunVisibility() {
    vec3 p = vShadow0;
#if CASCADES > 1
    p = mix(p, vShadow1, step(uCascadeEnd[0], vDepth));
    p = mix(p, vShadow2, step(uCascadeEnd[1], vDepth));
#endif
#if TAPS >= 4
    vec2 d = uShadowTexel * 0.5;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z)));
#else
    float lit = texture(uShadowMap, p);
#endif
    // Past the far end of the sun's view nothing casts.
    lit = max(lit, step(1.0, p.z));
    return mix(1.0, lit, clamp(uShadowFade.x - vDepth * uShadowFade.y, 0.0, 1.0));
}
#else
in vec4 vColor;
#endif

void main() {
#ifdef SHADOWS
    vec4 color = vec4(vBase.rgb + vSunLit * SunVisibility(), vBase.a);
#else
    vec4 color = vColor;
#endif
    float fog = clamp(vDepth * uFogLine.x + uFogLine.y, 0.0, 1.0);
    fragColor = vec4(mix(color.rgb, uFogColor, fog * (2.0 - fog)), color.a);
}
)";

// The first line of every program: the lit one gets its variant's definitions after it.
inline constexpr const char* k_VersionLine = "#version 330 core\n";

// The shadow maps' depth: only where the instance puts the vertex matters.
inline constexpr const char* k_DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* k_DepthFragment = R"(#version 330 core
void main() {}
)";

// The sky behind everything, drawn after the opaque scene on the far plane, where the
// depth buffer is still clear (a software renderer shades only what shows). It runs from
// the horizon (the fog's colour, so far ground and sky meet without a line) to the zenith;
// below the horizon lies the plain beyond the scene, fading into the fog. The colour of a
// view direction changes slowly enough that a grid of triangles over the window carries it
// per vertex; the sun's disc and glow, which change fast, are a quad of their own round
// the sun, blended over the grid.
inline constexpr const char* k_SkyColour = R"(
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec4 uGround;      // the plain below the horizon; .a 0 for none
uniform vec3 uAmbient;     // as the lit shader's, to light the plain alike
uniform vec2 uFogRange;
uniform vec3 uSunTravel;
uniform vec3 uSunColor;    // zero: no sun in the sky
// 1 where the view direction meets the plain, else 0.
float OnPlain(vec3 direction) { return direction.y < 0.0 && uGround.a > 0.0 && uEye.y > 0.0 ? 1.0 : 0.0; }
vec3 SkyColour(vec3 direction) {
    float depth = uEye.y / max(-direction.y, 1e-6) * dot(direction, uViewForward);
    float fog = clamp((depth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    vec3 lit = uGround.rgb * (uAmbient + uSunColor * max(-uSunTravel.y, 0.0));
    vec3 plain = mix(lit, uHorizon, fog * (2.0 - fog));
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.6, direction.y));
    return mix(sky, plain, OnPlain(direction));
}
)";

// The sun's quad: the directions within k_SunReach of the sun's, a square on the plane a
// unit away along them, drawn at infinity (w = 0 before the projection) on the far plane.
// Its glow has faded below half a level at the quad's edge. Premultiplied for blending
// with (one, one minus source alpha): the glow adds to the grid's colour and the disc
// covers it, as the sum and mix of one sky shader would.
inline constexpr float k_SunReach = 0.47f;  // tan(25 degrees)
inline constexpr const char* k_SunVertex = R"(
uniform mat4 uViewProjection;
out vec3 vDirection;
void main() {
    vec3 toSun = -uSunTravel;
    vec3 side = normalize(cross(toSun, abs(toSun.y) > 0.99 ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0)));
    vec3 up = cross(side, toSun);
    int corner = gl_VertexID;  // (0,0) (1,0) (1,1), (0,0) (1,1) (0,1)
    vec2 at = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : -1.0, corner == 2 || corner >= 4 ? 1.0 : -1.0);
    vDirection = toSun + (side * at.x + up * at.y) * SUN_REACH;
    vec4 clip = uViewProjection * vec4(vDirection, 0.0);
    gl_Position = vec4(clip.xy, clip.w, clip.w);
}
)";

inline constexpr const char* k_SunFragment = R"(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 direction = normalize(vDirection);
    float above = 1.0 - OnPlain(direction);
    float toSun = max(dot(direction, -uSunTravel), 0.0);
    vec3 sun = min(uSunColor, vec3(1.0)) * above;
    float glow = toSun * toSun;  // toSun to the 48th, by squaring
    glow *= glow;
    glow *= glow;
    float glow16 = glow * glow;
    vec3 added = sun * (0.25 * glow16 * glow16 * glow16);
    float disc = smoothstep(0.9994, 0.9997, toSun) * above;
    vec3 white = vec3(1.0, 0.98, 0.9) * max(max(sun.r, sun.g), sun.b);
    fragColor = vec4(added * (1.0 - disc) + white * disc, disc);
}
)";

// The grid's cells, six vertices each, numbered row by row from the bottom left. The sky
// changes fastest just below the horizon, where the plain fades into the haze within a few
// dozen pixels, so half the rows lie in that band and the rest share the window above and
// below it: few triangles (each one a software rasteriser pays for in every tile it
// touches) for the picture of the per-pixel sky.
// Without the sky's gradient only the rows up to the band's top are drawn: from there up
// the sky is within a level of the horizon's colour, which the clear gives.
inline constexpr int k_SkyGridColumns = 2;
inline constexpr int k_SkyGridRows = 28;
inline constexpr int k_SkyGridRowsUnder = 8;  // under the band
inline constexpr int k_SkyGridRowsBand = 14;
inline constexpr const char* k_SkyGridVertex = R"(
uniform mat4 uInverseViewProjection;
uniform float uHorizonY;  // where the horizon crosses the window's middle, in clip space
out vec3 vColor;
const int kBelow = SKY_ROWS_UNDER;
const int kBand = SKY_ROWS_BAND;
const int kAbove = SKY_ROWS - kBelow - kBand;
float RowY(int row) {
    float low = clamp(uHorizonY - 0.4, -1.0, 1.0), high = clamp(uHorizonY + 0.04, -1.0, 1.0);
    if (row <= kBelow) return mix(-1.0, low, float(row) / float(kBelow));
    if (row <= kBelow + kBand) return mix(low, high, float(row - kBelow) / float(kBand));
    return mix(high, 1.0, float(row - kBelow - kBand) / float(kAbove));
}
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;  // (0,0) (1,0) (1,1), (0,0) (1,1) (0,1)
    ivec2 at = ivec2(cell % SKY_COLUMNS, cell / SKY_COLUMNS) +
               ivec2(corner == 1 || corner == 2 || corner == 4 ? 1 : 0, corner == 2 || corner >= 4 ? 1 : 0);
    vec2 ndc = vec2(float(at.x) / float(SKY_COLUMNS) * 2.0 - 1.0, RowY(at.y));
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vColor = SkyColour(normalize(far.xyz / far.w - uEye));
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* k_SkyGridFragment = R"(#version 330 core
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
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

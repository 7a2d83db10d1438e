/*
 * Draws one frame's list of batches with OpenGL: the sun's depth map, opaque surfaces, sky, ground
 * marks and glows, then see-through and overlay surfaces, labels, and last a smoothing pass if the
 * frame went off screen. draw() first packs all instances into one array and buffer, which the
 * shadow, surface and halo passes index by the same item numbers. Programs of the main shader and
 * GPU copies of meshes are made on first use and cached. init() must succeed first, and the
 * context must be current throughout. warmUp() makes one draw in a combination of program and
 * state not drawn before.
 */
#include "platform/render/gl/GlSceneRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/gl/GlTextures.h"

namespace skid {
namespace {

// draw() packs this layout and drawInstances() describes it to GL, so both must change together
// with shader locations 3 to 9 and 11. One instance is 32 * 4 = 128 bytes.
constexpr int kInstanceFloats = 32;    // model 16, colour 4, reflection 4, uv offset and scale 4, paint 4
// A vertex is 9 * 4 = 36 bytes. A glyph is two triangles, so six vertices or 54 floats.
constexpr int kLabelFloats = 9;        // position 3, uv 2, colour 4
constexpr float kMaxCasterRadius = 7;  // metres: cars and props cast into the shadow map, the world does not
// This is half the depth of the sun's box: drawShadowMap() maps 60 metres either side of the focus
// to -1..1.
constexpr float kShadowDepth = 60;     // metres towards the sun that casters may stand

// The normal is multiplied by the matrix and divided by each column's squared length. With a scale
// of 2 along x that is 2 / 4 = 0.5, the inverse scale a normal needs; the 1e-8 floor avoids a
// division by zero for a flattened model. The inflation comes after the model matrix, so it is in
// world units whatever the scale.
const char* kMainVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iReflect;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 aColor;  // per vertex; (1, 1, 1, 1) for meshes without colours
layout(location = 11) in vec4 iSurface;  // metallic, clear coat, glow, unused
uniform mat4 uViewProj;
uniform float uInflate;  // metres to push the surface out along its normal (halos)
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vReflect;
out vec4 vSurface;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose for a rotation and scale, without inverting per vertex.
    vec3 inv = vec3(1.0 / max(dot(m[0], m[0]), 1e-8), 1.0 / max(dot(m[1], m[1]), 1e-8),
                    1.0 / max(dot(m[2], m[2]), 1e-8));
    vNormal = m * (aNormal * inv);
    world.xyz += normalize(vNormal) * uInflate;
    vWorld = world.xyz;
    vUv = aUv * iUv.zw + iUv.xy;
    // Colours are picked in display space; light adds up in linear space (gamma 2 is close
    // enough and costs a multiply).
    vec4 c = iColor * aColor;
    vColor = vec4(c.rgb * c.rgb, c.a);
    vReflect = iReflect;
    vSurface = iSurface;
    gl_Position = uViewProj * world;
}
)";

// One source, compiled per kind of surface and shadow filter (VARIANT and SHADOW_TAPS are
// defined in front), so that a software rasteriser never runs the branches a surface skips.
const char* kMainFs = R"(
#define PLAIN 0
#define PAINT 1
#define UNLIT 2
#define GLASS 3
#define EMISSIVE 4
#define HALO 5
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vReflect;
in vec4 vSurface;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;  // linear, like the ambient and the environment
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform int uFog;
uniform vec3 uFogColor;  // display space: the far fog is exactly the sky's horizon
uniform vec2 uFogRange;
uniform int uPointCount;
uniform vec4 uPointPos[4];  // position, range
uniform vec3 uPointColor[4];
uniform float uShadowTexel;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

vec3 environment(vec3 r) {
    return r.y > 0.0 ? mix(uHorizon, uSky, sqrt(min(r.y * 2.0, 1.0))) : mix(uHorizon, uGround, min(-r.y * 5.0, 1.0));
}

float sunShadow(vec3 n) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 c = (uShadowMatrix * vec4(vWorld + n * 0.05, 1.0)).xyz * 0.5 + 0.5;
    vec2 edge = min(c.xy, 1.0 - c.xy);
    if (min(edge.x, edge.y) <= 0.0 || c.z >= 1.0) return 1.0;
#if SHADOW_TAPS > 1
    float o = uShadowTexel * 0.8;
    float lit = 0.25 * (texture(uShadowMap, vec3(c.xy + vec2(-o, -o), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(o, -o), c.z)) +
                        texture(uShadowMap, vec3(c.xy + vec2(-o, o), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(o, o), c.z)));
#else
    float lit = texture(uShadowMap, c);
#endif
    // Fade out towards the map's rim, so its edge never shows as a line.
    return mix(1.0, lit, clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0));
#endif
}

// Highlights of one light: a sharp one from the clear coat, a broad tinted one from metal
// flake; a plain surface has a faint wide one.
vec3 highlight(float ndh, vec3 albedo) {
#if VARIANT == PAINT
    return albedo * (vSurface.x * 0.9 * pow(ndh, 28.0)) + vec3(vSurface.y * 3.5 * pow(ndh, 320.0));
#elif VARIANT == GLASS
    return vec3(pow(ndh, 160.0) * 2.0);
#else
    return vec3(0.0);
#endif
}

vec3 toneMap(vec3 x) {
    // A filmic curve: dark parts stay, bright ones roll off instead of clipping.
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 base = vColor;
    if (uHasTex == 1) {
        vec4 t = texture(uTex, vUv);
        base *= vec4(t.rgb * t.rgb, t.a);
    }
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    vec3 display;
    float alpha = base.a;
#if VARIANT == HALO
    // A halo: the light's colour, brightest where the surface faces the eye.
    float facing = abs(dot(normalize(vNormal), v));
    fragColor = vec4(sqrt(base.rgb) * facing * facing * vSurface.z * 0.35, 1.0);
    return;
#elif VARIANT == UNLIT
    display = sqrt(base.rgb);
#elif VARIANT == EMISSIVE
    display = sqrt(base.rgb) * 1.15 + vec3(0.04);
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uSunDir;
    float shadow = sunShadow(n);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * (max(dot(n, l), 0.0) * shadow);
#if VARIANT == PLAIN
    vec3 shine = vec3(0.0);  // plain surfaces are rough: no highlight worth its cost
#else
    vec3 shine = uSunColor * (shadow * step(0.0, dot(n, l))) * highlight(max(dot(n, normalize(l + v)), 0.0), base.rgb);
#endif
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - vWorld;
        float len = length(d);
        float fall = clamp(1.0 - len / uPointPos[i].w, 0.0, 1.0);
        vec3 pl = d / max(len, 1e-4);
        vec3 c = uPointColor[i] * (fall * fall);
        float ndl = dot(n, pl);
        light += c * max(ndl, 0.0);
        shine += c * step(0.0, ndl) * highlight(max(dot(n, normalize(pl + v)), 0.0), base.rgb);
    }
#if VARIANT == GLASS || VARIANT == PAINT
    vec3 r = reflect(-v, n);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 env = environment(r);
#endif
#if VARIANT == GLASS
    // Glass: a little of its own colour, the surroundings mirrored in it tinted by
    // _ReflectColor, stronger at grazing angles.
    vec3 tint = vReflect.a > 0.0 ? vReflect.rgb * vReflect.rgb : vec3(0.36);
    float f = 0.2 + 0.8 * fresnel;
    vec3 rgb = base.rgb * light * 0.5 + env * tint * f + shine;
    alpha = clamp(base.a + f * 0.35 + dot(shine, vec3(0.3)), 0.0, 1.0);
#elif VARIANT == PAINT
    // Paint: colour under a lacquer that mirrors the surroundings at grazing angles; metal
    // flake tints its own reflection. A matte finish has neither.
    float metal = vSurface.x;
    float coatF = vSurface.y * (0.05 + 0.95 * fresnel);
    vec3 under = base.rgb * (1.0 - 0.6 * metal) * light + base.rgb * env * (metal * 0.7);
    vec3 rgb = mix(under, env, coatF) + shine;
#else
    vec3 rgb = base.rgb * light + shine;
#endif
    display = sqrt(toneMap(rgb));
#endif
    if (uFog == 1) {
        float f = clamp((uFogRange.y - dist) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        display = mix(uFogColor, display, f);
    }
    fragColor = vec4(display, alpha);
}
)";

// Uses the same locations for position and model matrix as the main shader, so the vertex arrays
// of meshFor() and the instance layout serve both. The attributes it does not declare are ignored.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLight;
void main() {
    gl_Position = uLight * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// Nothing to write: the shadow framebuffer has no colour, and the depth is stored without the
// shader's help.
const char* kShadowFs = R"(#version 330 core
void main() {}
)";

// A soft ellipse on the unit square: dark for a blob shadow, the light's colour for a glow.
const char* kBlobVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vAt;
void main() {
    vAt = aCorner * 2.0;
    gl_Position = uViewProj * (uModel * vec4(aCorner.x, 0.0, aCorner.y, 1.0));
}
)";

// vAt runs from -1 to 1 across the square, so r is 1 on the ellipse and the corners are dropped.
// The blend function decides which output counts: drawBlobs() uses the alpha alone to darken,
// drawGlows() adds the colour.
const char* kBlobFs = R"(#version 330 core
in vec2 vAt;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float r = dot(vAt, vAt);
    if (r >= 1.0) discard;
    float k = 1.0 - smoothstep(0.3, 1.0, r);  // a dark core with a soft rim
    fragColor = vec4(uColor.rgb * k, uColor.a * k);
}
)";

// Edge smoothing after the frame: blends across edges found from the luma of the neighbours.
const char* kPostVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The blur runs along the edge. With both upper neighbours at luma 1 and both lower ones at 0, dir
// is (-2, 0); divided by a reduce of 0.0625 it is -32, held to -8 pixels. The wide blend b is
// dropped for the narrow a when its luma leaves the range of the neighbourhood, as it has then
// reached across something else. Contrast below 0.05, or below an eighth of the brightest luma,
// leaves the pixel as it is.
const char* kPostFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uFrame, vUv).rgb;
    vec3 nw = texture(uFrame, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 ne = texture(uFrame, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 sw = texture(uFrame, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 se = texture(uFrame, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    float lm = luma(m), lnw = luma(nw), lne = luma(ne), lsw = luma(sw), lse = luma(se);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uFrame, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uFrame, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    float lb = luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3): one triangle that
// covers the whole view without a vertex buffer. With z and w both 1 it lies at depth 1, the far
// plane.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel's point on the near and on the far plane back into the world; their difference
// is the view ray, so the eye's position is not needed. The sky colour is full from a dir.y of
// about 0.45 up, the ground colour from about 0.17 down. All colours here are in display space, so
// there is no square root at the end.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 c = up > 0.0 ? mix(uHorizon, uSky, pow(min(up * 2.2, 1.0), 0.7)) : mix(uHorizon, uGround, min(-up * 6.0, 1.0));
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// The positions are already in the world, since drawLabels() turns the quads towards the camera
// itself.
const char* kLabelVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDist = length(aPos - uEye);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog fades linearly: from 50 to 150, a label at distance 100 keeps half its colour. The alpha is
// not faded, so a far label turns into the fog's colour rather than vanishing.
const char* kLabelFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDist;
uniform sampler2D uTex;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (uFog == 1) {
        float f = clamp((uFogRange.y - vDist) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    if (c.a < 0.01) discard;
    fragColor = c;
}
)";

// With fog on, the horizon is the fog's colour, so that far ground and sky meet without a seam.
// Without it the sky is taken 45 percent of the way to white: a channel at 0.4 becomes 0.67.
Color horizonOf(const RenderSettings& s) {
    return s.fog ? s.fogColor : lerp(s.sky, Color::white(), 0.45f);
}

// Half of it is the horizon, so the lower half of the sky and of the reflections follows the fog
// too.
Color groundOf(const RenderSettings& s) {
    return lerp(horizonOf(s), Color::hex(0x4a5a3a), 0.5f);
}

// The main shader's variants (VARIANT in kMainFs).
enum Variant { kPlain, kPaint, kUnlit, kGlass, kEmissive, kHalo };

// The values are pasted into the shader source as VARIANT, so the enum's order must match the
// defines in kMainFs. The paint flag counts only for the shader kinds not named here. A halo is
// never returned; drawGlows() asks for it directly.
int variantOf(const DrawItem& it) {
    switch (it.shader) {
        case ShaderKind::Unlit:
            return kUnlit;
        case ShaderKind::Glass:
            return kGlass;
        case ShaderKind::Emissive:
            return kEmissive;
        default:
            return it.paint ? kPaint : kPlain;
    }
}

// Gamma 2, as in the shader: 0.5 becomes 0.25, and the square root at the end of the main shader
// brings it back. Alpha is coverage, not light, and stays.
Color linear(Color c) {
    return {c.r * c.r, c.g * c.g, c.b * c.b, c.a};
}

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
    // The functions were never loaded, so no GL object can have been made and there is nothing to
    // call.
    if (!gl::DeleteBuffers) return;
    for (auto& [k, m] : meshes_) release(m);
    releaseTargets();
    for (GLuint* b : {&instanceVbo_, &labelVbo_, &shadowVbo_, &quadVbo_, &warmVbo_})
        if (*b) gl::DeleteBuffers(1, b);
    for (GLuint* a : {&labelVao_, &skyVao_, &quadVao_})
        if (*a) gl::DeleteVertexArrays(1, a);
}

// Stops at the first program that fails, with the reason in error. Of the main shader only variant
// 0 is built here, to find out early whether the source compiles at all; mainProgram() builds the
// others when they are asked for.
bool GlSceneRenderer::init(std::string& error) {
    if (!mainProgram(0)) {
        error = "the scene shader does not build";
        return false;
    }
    if (!skyProgram_.build(kSkyVs, kSkyFs, error)) return false;
    if (!labelProgram_.build(kLabelVs, kLabelFs, error)) return false;
    if (!shadowProgram_.build(kShadowVs, kShadowFs, error)) return false;
    if (!blobProgram_.build(kBlobVs, kBlobFs, error)) return false;
    if (!postProgram_.build(kPostVs, kPostFs, error)) return false;
    // Names only: the storage for both is given, and grown, while drawing.
    gl::GenBuffers(1, &instanceVbo_);
    gl::GenBuffers(1, &shadowVbo_);
    // Meshes without vertex colours read this constant instead.
    gl::VertexAttrib4f(10, 1, 1, 1, 1);
    // Stays without attributes. The core profile wants a vertex array bound for any draw, even
    // where the shader makes its corners from the vertex number, as the sky and the smoothing pass
    // do.
    gl::GenVertexArrays(1, &skyVao_);
    gl::GenVertexArrays(1, &labelVao_);
    gl::GenBuffers(1, &labelVbo_);
    // The vertex array remembers the buffer and the layout set below, so drawLabelTriangles() can
    // refill labelVbo_ later without describing it again.
    gl::BindVertexArray(labelVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    const GLsizei stride = kLabelFloats * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    // The offsets follow kLabelFloats: position at byte 0, uv at 12, colour at 20.
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    // The unit square of blob shadows and glows, as a strip.
    const float quad[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    gl::GenVertexArrays(1, &quadVao_);
    gl::GenBuffers(1, &quadVbo_);
    gl::BindVertexArray(quadVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
    return true;
}

// Does at most one draw per call and returns true if it did, so a caller can spread the work out
// and stop at the first false. What draw() has already drawn is marked in the same tables and is
// not repeated.
bool GlSceneRenderer::warmUp(int width, int height, GLuint fontTexture) {
    // Chosen as draw() chooses shadowMode_: 0 without a map, 1 for a single tap, 2 for several.
    const int shadowed = features_.shadowMapSize > 0 ? (features_.shadowTaps > 1 ? 2 : 1) : 0;
    int variant = -1, mode = 0, state = 0;
    // The first combination not yet drawn wins; variant doubles as the found flag that ends the
    // inner loops. With shadows off both rounds look at mode 0, which does no harm.
    for (int m : {0, shadowed})
        for (int v = 0; v < kVariants && variant < 0; ++v)
            for (int st = 0; st < kDrawStates && variant < 0; ++st) {
                // A halo is drawn only in the additive state and only if glows are on; the other
                // variants are used in every state but that one. Leaving out the rest saves builds
                // that no frame would use.
                const bool used = v == kHalo ? st == kAddState && features_.glow : st != kAddState;
                if (used && !drawn_[v][m][st]) variant = v, mode = m, state = st;
            }
    // The labels' turn comes last, and is passed over as long as there is no font texture.
    const bool labels = variant < 0 && !labelsDrawn_ && fontTexture;
    if (variant < 0 && !labels) return false;

    // Into the framebuffer the scene draws into, with the textures it binds.
    const bool post =
        features_.postAa && !multisampled_ && width > 0 && height > 0 && ensureSceneTarget(width, height);
    // ensureSceneTarget() may leave framebuffer 0 bound, so the binding has to follow it.
    gl::BindFramebuffer(GL_FRAMEBUFFER, post ? sceneFbo_ : 0);
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);
    if (labels) {
        labelsDrawn_ = true;
        // Three vertices at one point: a triangle without area, which leaves no mark on the
        // screen.
        const float zeros[3 * kLabelFloats] = {};
        labelProgram_.use();
        drawLabelTriangles(fontTexture, zeros, 3 * kLabelFloats);
    } else {
        // Marked before the attempt, so a program that does not build is not tried here again and
        // the warm-up comes to an end.
        drawn_[variant][mode][state] = true;
        // Made once and kept: a three-vertex mesh and one instance whose floats are all zero. Its
        // model matrix squashes the triangle to nothing.
        if (!warmMesh_) {
            warmMesh_ = std::make_shared<Mesh>();
            warmMesh_->vertices.resize(3);
            warmMesh_->indices = {0, 1, 2};
            const float zeros[kInstanceFloats] = {};
            gl::GenBuffers(1, &warmVbo_);
            gl::BindBuffer(GL_ARRAY_BUFFER, warmVbo_);
            gl::BufferData(GL_ARRAY_BUFFER, sizeof(zeros), zeros, GL_STATIC_DRAW);
        }
        const bool shadows = mode > 0 && ensureShadowTarget(features_.shadowMapSize);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, textures_.white());
        // These states repeat those that draw() and drawGlows() set for their passes. A change
        // there has to be made here as well, or the warm-up prepares a state that no frame uses.
        if (state == kOpaqueState) {
            gl::Disable(GL_BLEND);
            gl::DepthMask(GL_TRUE);
            gl::DepthFunc(GL_LESS);
        } else {
            gl::Enable(GL_BLEND);
            if (state == kBlendState)
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                gl::BlendFunc(GL_ONE, GL_ONE);
            gl::DepthMask(GL_FALSE);
            gl::DepthFunc(GL_LEQUAL);
            if (state == kAddState) gl::Disable(GL_CULL_FACE);
            if (state == kOverlayState) {
                gl::Enable(GL_POLYGON_OFFSET_FILL);
                gl::PolygonOffset(-1, -1);
            }
        }
        // mainProgram() picks its program by shadowMode_, so the mode is lent for this one call
        // and put back.
        const int was = shadowMode_;
        shadowMode_ = mode;
        GlProgram* prog = mainProgram(variant);
        shadowMode_ = was;
        GpuMesh* g = meshFor(warmMesh_);
        if (prog && g) {
            gl::Uniform1i(prog->uniform("uHasTex"), 0);
            drawInstances(*g, warmVbo_, 0, 1);
        }
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::Disable(GL_POLYGON_OFFSET_FILL);
    }
    // Leaves the same plain state as the end of draw(): depth writes on, and depth test, culling
    // and blending off.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    return true;
}

// Returns the program for this variant under the current shadowMode_, already in use, or null with
// a log line. A failed build leaves the slot empty, so the next request tries again.
GlProgram* GlSceneRenderer::mainProgram(int variant) {
    std::unique_ptr<GlProgram>& p = main_[variant][shadowMode_];
    if (!p) {
        // Indexed by shadow mode. The shader tests only for none, one or more than one; with more
        // than one it takes four samples.
        static const int taps[kShadowModes] = {0, 1, 4};
        std::string head = "#version 330 core\n#define VARIANT " + std::to_string(variant) +
                           "\n#define SHADOW_TAPS " + std::to_string(taps[shadowMode_]) + "\n";
        // The version line must come first in a GLSL source, so it is part of the head and kMainFs
        // has none of its own.
        std::string vs = kMainVs, fs = head + kMainFs, error;
        p = std::make_unique<GlProgram>();
        if (!p->build(vs.c_str(), fs.c_str(), error)) {
            logError("a scene shader does not build: " + error);
            p.reset();
            return nullptr;
        }
    }
    p->use();
    // Uniforms belong to a program and outlast a switch, so they are sent once per program and
    // frame, not per batch. The stamp is the frame count plus one, which is never 0 in the first
    // frame and so differs from a zeroed table. Outside draw() there is no list, and nothing is
    // sent.
    if (frameList_ && stamped_[variant][shadowMode_] != frames_ + 1) {
        stamped_[variant][shadowMode_] = frames_ + 1;
        frameUniforms(*p);
    }
    return p.get();
}

// Works on the program in use, and reads the list and settings that draw() lends for the length of
// the frame.
void GlSceneRenderer::frameUniforms(GlProgram& p) {
    const RenderList& list = *frameList_;
    const RenderSettings& s = *frameSettings_;
    setCommonUniforms(p, list, s);
    Vec3 sd = list.sunDirection();
    Color sc = linear(list.sunColor());
    gl::Uniform3f(p.uniform("uSunDir"), sd.x, sd.y, sd.z);
    gl::Uniform3f(p.uniform("uSunColor"), sc.r, sc.g, sc.b);
    // The lighting colours go over in linear space. The fog colour sent by setCommonUniforms()
    // stays as it is, because the shader mixes fog in after it has gone back to display space.
    Color amb = linear(s.ambient);
    gl::Uniform3f(p.uniform("uAmbient"), amb.r, amb.g, amb.b);
    Color top = linear(s.sky), h = linear(horizonOf(s)), ground = linear(groundOf(s));
    gl::Uniform3f(p.uniform("uSky"), top.r, top.g, top.b);
    gl::Uniform3f(p.uniform("uHorizon"), h.r, h.g, h.b);
    gl::Uniform3f(p.uniform("uGround"), ground.r, ground.g, ground.b);
    // Surfaces are drawn where they stand; drawGlows() raises this for the halos alone.
    gl::Uniform1f(p.uniform("uInflate"), 0);
    // Room for the shader's four lights. Slots without a light stay zero and are sent along, but
    // uPointCount keeps the loop away from them.
    float pos[16] = {}, col[12] = {};
    const auto& points = list.pointLights();
    // Lights after the fourth are left out, in the order of the list; nothing is sorted by
    // distance here.
    const size_t count = std::min<size_t>(points.size(), 4);
    for (size_t i = 0; i < count; ++i) {
        const PointLightItem& pl = points[i];
        Color c = linear(pl.color);
        pos[i * 4] = pl.position.x, pos[i * 4 + 1] = pl.position.y, pos[i * 4 + 2] = pl.position.z;
        pos[i * 4 + 3] = pl.range;
        col[i * 3] = c.r, col[i * 3 + 1] = c.g, col[i * 3 + 2] = c.b;
    }
    gl::Uniform1i(p.uniform("uPointCount"), int(count));
    gl::Uniform4fv(p.uniform("uPointPos"), 4, pos);
    gl::Uniform3fv(p.uniform("uPointColor"), 4, col);
    gl::Uniform1f(p.uniform("uShadowTexel"), shadowTexel_);
    gl::UniformMatrix4fv(p.uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix_);
    // Texture unit 1, where draw() binds the depth map. Unit 0 holds the surface's own texture.
    gl::Uniform1i(p.uniform("uShadowMap"), 1);
}

// Touches no GL object: targets of another size are replaced when the next draw asks for them.
void GlSceneRenderer::setQuality(RenderQuality q, bool multisampled) {
    features_ = qualityFeatures(q);
    multisampled_ = multisampled;
}

void GlSceneRenderer::releaseTargets() {
    if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) gl::DeleteTextures(1, &shadowTex_);
    if (sceneFbo_) gl::DeleteFramebuffers(1, &sceneFbo_);
    if (sceneTex_) gl::DeleteTextures(1, &sceneTex_);
    if (sceneDepth_) gl::DeleteRenderbuffers(1, &sceneDepth_);
    // Zeroed names and sizes make a second call harmless and let the ensure functions build anew.
    shadowFbo_ = shadowTex_ = sceneFbo_ = sceneTex_ = sceneDepth_ = 0;
    shadowSize_ = sceneW_ = sceneH_ = 0;
}

// Keeps the target while the size is the same, otherwise replaces it. If the framebuffer is not
// complete the size is noted as 0, so the next call does not take the failed one for a good one.
bool GlSceneRenderer::ensureShadowTarget(int size) {
    if (shadowFbo_ && shadowSize_ == size) return true;
    if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) gl::DeleteTextures(1, &shadowTex_);
    gl::GenTextures(1, &shadowTex_);
    gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    // Compared in the sampler: a linear filter gives four filtered taps for the price of one.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader's sampler2DShadow needs this mode: a lookup then gives not the depth but the
    // result of the comparison, 1 where the point is no farther from the sun than the stored
    // surface.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &shadowFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has a depth texture and no colour. Without these two calls OpenGL 3.3 would
    // count it as incomplete.
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = ok ? size : 0;
    return ok;
}

// Like ensureShadowTarget(), but compares width and height, so a resized window gets a new target
// on its next frame. After a rebuild framebuffer 0 is bound; the callers bind the one they want
// afterwards.
bool GlSceneRenderer::ensureSceneTarget(int width, int height) {
    if (sceneFbo_ && sceneW_ == width && sceneH_ == height) return true;
    if (sceneFbo_) gl::DeleteFramebuffers(1, &sceneFbo_);
    if (sceneTex_) gl::DeleteTextures(1, &sceneTex_);
    if (sceneDepth_) gl::DeleteRenderbuffers(1, &sceneDepth_);
    gl::GenTextures(1, &sceneTex_);
    gl::BindTexture(GL_TEXTURE_2D, sceneTex_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::GenRenderbuffers(1, &sceneDepth_);
    // The depth is a renderbuffer, as it is only tested against; the colour is a texture because
    // the smoothing pass samples it.
    gl::BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::GenFramebuffers(1, &sceneFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneW_ = ok ? width : 0;
    sceneH_ = ok ? height : 0;
    return ok;
}

void GlSceneRenderer::release(GpuMesh& m) {
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
    if (m.cbo) gl::DeleteBuffers(1, &m.cbo);
    // A vao of 0 is what meshFor() reads as not uploaded.
    m.vao = m.vbo = m.ibo = m.cbo = 0;
}

// The cache is keyed by the mesh's address and does not keep the mesh alive. It returns with no
// vertex array bound, and drawInstances() binds the one it needs.
GlSceneRenderer::GpuMesh* GlSceneRenderer::meshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // Same address but another mesh (the old one died), or new vertices: upload again.
    if (g.vao && (g.owner.lock() != mesh || g.version != mesh->version)) release(g);
    if (g.vao) return &g;
    g.owner = mesh;
    g.version = mesh->version;
    g.indexCount = GLsizei(mesh->indices.size());
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The per-instance attributes advance once per instance. Their pointers are not set here,
    // since buffer and offset differ from draw to draw; location 10 is missing because it is the
    // colour per vertex.
    for (GLuint loc : {3, 4, 5, 6, 7, 8, 9, 11}) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribDivisor(loc, 1);
    }
    // Colours count only if there is one for each vertex. Otherwise location 10 stays disabled and
    // reads the constant white set in init(), which leaves the instance's colour as it is.
    if (!mesh->colors.empty() && mesh->colors.size() == mesh->vertices.size()) {
        gl::GenBuffers(1, &g.cbo);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.cbo);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->colors.size() * sizeof(Color)), mesh->colors.data(),
                       GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(10);
        gl::VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
    }
    // The vertex array records the index buffer's binding, so this has to happen while g.vao is
    // still bound.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    gl::BindVertexArray(0);
    return &g;
}

// The program must already be in use, as uniform calls go to the current one. The main shader and
// the labels share it, which is why both know these names.
void GlSceneRenderer::setCommonUniforms(GlProgram& p, const RenderList& list, const RenderSettings& s) {
    const RenderView& v = list.view();
    gl::UniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, v.viewProjection.m);
    gl::Uniform3f(p.uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
    gl::Uniform1i(p.uniform("uFog"), s.fog ? 1 : 0);
    gl::Uniform3f(p.uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    gl::Uniform2f(p.uniform("uFogRange"), s.fogStart, s.fogEnd);
    gl::Uniform1i(p.uniform("uTex"), 0);
}

// Unlike frameUniforms() this sends display colours without squaring them, since kSkyFs does no
// lighting and writes its mix straight out.
void GlSceneRenderer::drawSky(const RenderList& list, const RenderSettings& s) {
    skyProgram_.use();
    Mat4 inv = list.view().viewProjection.inverse();
    gl::UniformMatrix4fv(skyProgram_.uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
    Color h = horizonOf(s);
    Color ground = groundOf(s);
    gl::Uniform3f(skyProgram_.uniform("uSky"), s.sky.r, s.sky.g, s.sky.b);
    gl::Uniform3f(skyProgram_.uniform("uHorizon"), h.r, h.g, h.b);
    gl::Uniform3f(skyProgram_.uniform("uGround"), ground.r, ground.g, ground.b);
    Vec3 d = list.sunDirection();
    Color c = list.sunColor();
    gl::Uniform3f(skyProgram_.uniform("uSunDir"), d.x, d.y, d.z);
    gl::Uniform3f(skyProgram_.uniform("uSunColor"), c.r, c.g, c.b);
    // Drawn after the opaque pass on the far plane: only the pixels nothing else covers.
    gl::Enable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1, the same as a cleared depth buffer. With GL_LESS it would not
    // pass anywhere.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(skyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// Returns whether there is a map to look up this frame. draw() must have filled instanceData_ and
// set target_ before, as the casters are copied from the one and drawing returns to the other.
bool GlSceneRenderer::drawShadowMap(const RenderList& list) {
    const int size = features_.shadowMapSize;
    // A quality without shadows or a black sun ends here, before a target is made.
    if (size <= 0 || list.sunColor() == Color::black() || !ensureShadowTarget(size)) return false;
    const auto& items = list.items();
    const RenderView& v = list.view();
    // The box the map covers: round the focus, wide enough for the cars the camera looks at.
    const float reach = size >= 2048 ? 22.0f : 16.0f;
    shadowData_.clear();
    shadowBatches_.clear();
    for (const DrawBatch& b : list.batches()) {
        // The first item speaks for its batch in pass, shader, casting and size; only the distance
        // is tested per item.
        const DrawItem& head = items[b.first];
        if (head.pass != RenderPass::Opaque || head.shader == ShaderKind::Unlit ||
            !head.renderer->castShadows || head.radius > kMaxCasterRadius)
            continue;
        size_t first = shadowData_.size() / kInstanceFloats;
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            // An item stays if its bounding sphere reaches into a sphere of that reach round the
            // focus: with a reach of 22 and a radius of 3, up to 25 metres away.
            if ((items[i].model.translation() - v.focus).length() > reach + items[i].radius) continue;
            // The items and their packed floats share one index, so the caster's floats can be
            // copied as they are, and drawInstances() reads them with the same layout.
            const float* src = instanceData_.data() + i * kInstanceFloats;
            shadowData_.insert(shadowData_.end(), src, src + kInstanceFloats);
        }
        size_t count = shadowData_.size() / kInstanceFloats - first;
        // A batch with no item near the focus is left out. The head pointer leads into the list
        // and is used only within this call.
        if (count) shadowBatches_.push_back({&head, first, count});
    }
    if (shadowBatches_.empty()) return false;

    // The sun's view: an orthographic box round the focus, moved in whole texels so that
    // edges do not crawl as the camera moves.
    Vec3 f = list.sunDirection().normalized();
    // With the sun almost straight overhead the usual up is nearly parallel to it and the cross
    // product would shrink to nothing, so the x axis stands in.
    Vec3 up = std::fabs(f.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 r = up.cross(f).normalized();
    Vec3 u = f.cross(r);
    // The world size of one map texel: with a reach of 16 and a size of 1024 it is 32 / 1024 =
    // 0.03125 metres. A focus at 10.01 along the axis is 320.32 texels and is moved to 320, which
    // is 10.0.
    const float texel = 2 * reach / float(size);
    float cx = std::round(v.focus.dot(r) / texel) * texel, cy = std::round(v.focus.dot(u) / texel) * texel;
    float cz = v.focus.dot(f);
    Mat4 m;
    // Each row is an axis of the sun's view over half the box's extent, so the box comes out as
    // -1..1. A point 30 metres beyond the focus along the light lands at a depth of 0.5.
    const Vec3 rows[3] = {r * (1 / reach), u * (1 / reach), f * (1 / kShadowDepth)};
    const float offs[3] = {-cx / reach, -cy / reach, -cz / kShadowDepth};
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) = rows[row].x;
        m.at(row, 1) = rows[row].y;
        m.at(row, 2) = rows[row].z;
        m.at(row, 3) = offs[row];
    }
    std::copy(std::begin(m.m), std::end(m.m), shadowMatrix_);
    shadowTexel_ = 1.0f / float(size);

    gl::BindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    size_t bytes = shadowData_.size() * sizeof(float);
    // The capacity at least doubles when it has to grow, so a slowly growing scene does not need a
    // new size each frame. Giving the buffer fresh storage below spares waiting for draws that
    // still read the old one.
    if (bytes > shadowCapacity_) shadowCapacity_ = std::max(bytes, shadowCapacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(shadowCapacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), shadowData_.data());
    // Kept because the map needs a viewport of its own size, and the scene goes on in the old one.
    GLint viewport[4] = {};
    gl::GetIntegerv(GL_VIEWPORT, viewport);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::Viewport(0, 0, size, size);
    // glClear obeys the depth mask; with writes off the map would keep last frame's depths.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    // Both sides of a surface cast, so open or thin meshes leave no holes in the shadow.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, more on steep surfaces, so that lit
    // surfaces do not shade themselves in stripes.
    gl::PolygonOffset(2, 4);
    shadowProgram_.use();
    gl::UniformMatrix4fv(shadowProgram_.uniform("uLight"), 1, GL_FALSE, shadowMatrix_);
    for (const ShadowBatch& b : shadowBatches_) {
        GpuMesh* g = meshFor(b.head->renderer->mesh);
        if (!g || g->indexCount == 0) continue;
        drawInstances(*g, shadowVbo_, b.first, b.count);
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_);
    gl::Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

// Draws one mesh count times, starting with instance first of the given buffer. OpenGL 3.3 has no
// base instance for a draw, so the start is put into the attribute pointers, anew for each draw.
void GlSceneRenderer::drawInstances(const GpuMesh& g, GLuint instances, size_t first, size_t count) {
    // Each instance is kInstanceFloats floats: seven vec4 attributes from 3 on, and one at 11.
    const GLsizei stride = kInstanceFloats * sizeof(float);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instances);
    // Instance 5 starts at byte 5 * 128 = 640. The loop's last round, k = 7, reads metallic, coat
    // and glow 112 bytes further on and gives them to location 11, as 10 is taken.
    const size_t base = first * size_t(stride);
    for (GLuint k = 0; k < 8; ++k)
        gl::VertexAttribPointer(k < 7 ? 3 + k : 11, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(base + size_t(k) * 4 * sizeof(float)));
    gl::DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++stats_.drawCalls;
}

void GlSceneRenderer::drawBlobs(const RenderList& list) {
    if (list.blobs().empty()) return;
    blobProgram_.use();
    gl::UniformMatrix4fv(blobProgram_.uniform("uViewProj"), 1, GL_FALSE, list.view().viewProjection.m);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);  // darkens what lies under it
    gl::DepthMask(GL_FALSE);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pulls the squares towards the eye, as they lie on the ground and would otherwise flicker
    // through it.
    gl::PolygonOffset(-2, -4);
    gl::BindVertexArray(quadVao_);
    for (const BlobItem& b : list.blobs()) {
        gl::UniformMatrix4fv(blobProgram_.uniform("uModel"), 1, GL_FALSE, b.model.m);
        // The colour is black and the blend ignores it. What lies beneath is multiplied by 1 -
        // alpha, so an opacity of 0.4 leaves 60 percent in the core.
        gl::Uniform4f(blobProgram_.uniform("uColor"), 0, 0, 0, b.opacity);
        gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats_.drawCalls;
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

// Two rounds over the emissive batches: first a pool of light under each glowing item, then a halo
// from the mesh itself. Both add to the picture, so their order among themselves does not matter,
// but the opaque depth must be there already.
void GlSceneRenderer::drawGlows(const RenderList& list) {
    const auto& items = list.items();
    bool any = false;
    for (const DrawBatch& b : list.batches()) {
        const DrawItem& head = items[b.first];
        if (head.shader != ShaderKind::Emissive) continue;
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            const DrawItem& it = items[i];
            if (it.glow <= 0) continue;
            // The state is set at the first glowing item, so a list without any leaves it alone
            // and skips the halos as well.
            if (!any) {
                any = true;
                gl::Enable(GL_BLEND);
                gl::BlendFunc(GL_ONE, GL_ONE);
                gl::DepthMask(GL_FALSE);
                gl::DepthFunc(GL_LEQUAL);
                gl::Disable(GL_CULL_FACE);
            }
            // A soft pool of the light's colour on the plane under the surface, reaching
            // out a little way round it.
            const Mesh& mesh = *it.mesh;
            Vec3 lo = mesh.boundsMin, hi = mesh.boundsMax;
            // The pool reaches out half the glow on each side: a glow of 1 gives 0.5.
            float reach = 0.5f * it.glow;
            float sx = it.model.transformDirection({1, 0, 0}).length(),
                  sz = it.model.transformDirection({0, 0, 1}).length();
            Vec3 c{(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f};
            Mat4 local;
            // The reach is in world units but the square is sized before the model matrix, so it
            // is divided by the model's scale. At a scale of 2 and a reach of 0.5 the square grows
            // by 0.5 here, which is 1 in the world, or 0.5 on each side.
            local.at(0, 0) = (hi.x - lo.x) + 2 * reach / std::max(sx, 1e-4f);
            local.at(2, 2) = (hi.z - lo.z) + 2 * reach / std::max(sz, 1e-4f);
            local.at(0, 3) = c.x;
            local.at(1, 3) = c.y;
            local.at(2, 3) = c.z;
            Mat4 model = it.model * local;
            blobProgram_.use();
            gl::UniformMatrix4fv(blobProgram_.uniform("uViewProj"), 1, GL_FALSE,
                                 list.view().viewProjection.m);
            gl::UniformMatrix4fv(blobProgram_.uniform("uModel"), 1, GL_FALSE, model.m);
            float k = 0.55f;
            gl::Uniform4f(blobProgram_.uniform("uColor"), it.color.r * k, it.color.g * k, it.color.b * k, 1);
            gl::BindVertexArray(quadVao_);
            gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ++stats_.drawCalls;
        }
    }
    if (!any) return;
    // And a halo round the surface itself: the mesh again, pushed out along its normals.
    GlProgram* halo = mainProgram(kHalo);
    if (!halo) return;
    // Noted for warmUp(), which then need not draw this combination.
    drawn_[kHalo][shadowMode_][kAddState] = true;
    // About 3.5 centimetres outwards, enough for the halo to stand clear of the surface and pass
    // the depth test.
    gl::Uniform1f(halo->uniform("uInflate"), 0.035f);
    gl::Uniform1i(halo->uniform("uHasTex"), 0);
    for (const DrawBatch& b : list.batches()) {
        const DrawItem& head = items[b.first];
        if (head.shader != ShaderKind::Emissive || head.glow <= 0) continue;
        GpuMesh* g = meshFor(head.renderer->mesh);
        if (!g || g->indexCount == 0) continue;
        // Takes the instances from the frame's buffer, where the batch has the same indices as in
        // the list.
        drawInstances(*g, instanceVbo_, b.first, b.count);
    }
    gl::Uniform1f(halo->uniform("uInflate"), 0);
}

// Draws the whole frame into the given rectangle of the window. The order carries meaning:
// instances, target, shadow map, opaque, sky and ground marks, see-through, labels, smoothing.
// Apart from some bindings, GL is left in a plain state for whatever draws next.
void GlSceneRenderer::draw(const RenderList& list, const RenderSettings& s, ImFont* font, GLuint fontTexture,
                           int x, int y, int width, int height) {
    stats_ = {};
    // Without a camera nothing is drawn, and the frame count does not advance either.
    if (!list.hasCamera()) return;
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);

    // Every instance of the frame in one buffer, in draw order; each batch points into it.
    const auto& items = list.items();
    instanceData_.resize(items.size() * kInstanceFloats);
    float* out = instanceData_.data();
    // The order of writing is the layout of kInstanceFloats: 16 for the model, then four groups of
    // four. The last float is padding that fills up location 11.
    for (const DrawItem& it : items) {
        std::copy(std::begin(it.model.m), std::end(it.model.m), out);
        out += 16;
        *out++ = it.color.r, *out++ = it.color.g, *out++ = it.color.b, *out++ = it.color.a;
        *out++ = it.reflect.r, *out++ = it.reflect.g, *out++ = it.reflect.b, *out++ = it.reflect.a;
        *out++ = it.texOffset.x, *out++ = it.texOffset.y, *out++ = it.texScale.x, *out++ = it.texScale.y;
        *out++ = it.metallic, *out++ = it.clearCoat, *out++ = it.glow, *out++ = 0;
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instanceData_.size() * sizeof(float);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    // An empty list has no bytes to send, but the frame goes on: the sky and the labels are still
    // drawn.
    if (bytes) gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData_.data());

    // Without multisampling the frame is drawn off screen and smoothed on the way to it.
    const bool post =
        features_.postAa && !multisampled_ && width > 0 && height > 0 && ensureSceneTarget(width, height);
    // drawShadowMap() goes back to this framebuffer after its own pass, so it has to be set before
    // that call.
    target_ = post ? sceneFbo_ : 0;
    if (post) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        gl::Viewport(0, 0, width, height);
        // The last user of the context may have left depth writes off, and then the clear would
        // skip the depth.
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(s.sky.r, s.sky.g, s.sky.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const bool shadows = drawShadowMap(list);

    // Follows what really happened, not the quality alone: without casters or without a target the
    // frame uses the programs that do no shadow lookup.
    shadowMode_ = !shadows ? 0 : features_.shadowTaps > 1 ? 2 : 1;
    // Lent to mainProgram() and frameUniforms() for this call; both pointers are cleared at the
    // end, as the list and settings belong to the caller.
    frameList_ = &list;
    frameSettings_ = &s;
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
    gl::ActiveTexture(GL_TEXTURE0);

    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // the engine's meshes wind clockwise seen from outside
    RenderPass pass = RenderPass::Opaque;
    bool firstPass = true;
    bool skyDrawn = false;
    // Runs once per frame: before the first batch that is not opaque, or after the loop if there
    // was none. Drawing the sky later than the opaque surfaces spares the pixels they cover, and
    // see-through surfaces need it behind them already.
    auto sky = [&] {
        if (skyDrawn) return;
        skyDrawn = true;
        drawSky(list, s);
        // Ground marks between the opaque world and what is drawn over it.
        if (!shadows) drawBlobs(list);
        if (features_.glow) drawGlows(list);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        firstPass = true;  // set the pass's state again
    };
    for (const DrawBatch& b : list.batches()) {
        const DrawItem& head = items[b.first];
        // Relies on the opaque batches standing first in the list; an opaque one after this point
        // would be drawn over the sky's marks and glows.
        if (head.pass != RenderPass::Opaque) sky();
        // The state is changed only where the pass changes, or after sky() has upset it.
        if (firstPass || head.pass != pass) {
            firstPass = false;
            pass = head.pass;
            if (pass == RenderPass::Opaque) {
                gl::Disable(GL_BLEND);
                gl::DepthMask(GL_TRUE);
                gl::DepthFunc(GL_LESS);
                gl::Disable(GL_POLYGON_OFFSET_FILL);
            } else {
                gl::Enable(GL_BLEND);
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // See-through surfaces are hidden by what stands before them but do not write
                // depth, so they cannot cut holes into one another.
                gl::DepthMask(GL_FALSE);
                gl::DepthFunc(GL_LEQUAL);
                if (pass == RenderPass::Overlay) {
                    gl::Enable(GL_POLYGON_OFFSET_FILL);
                    // Lifts overlays slightly towards the eye, so that one lying flat on a surface
                    // wins against it.
                    gl::PolygonOffset(-1, -1);
                } else {
                    gl::Disable(GL_POLYGON_OFFSET_FILL);
                }
            }
        }
        GpuMesh* g = meshFor(head.renderer->mesh);
        if (!g || g->indexCount == 0) continue;
        // Also puts the program in use, so the uniforms set below reach the right one.
        GlProgram* prog = mainProgram(variantOf(head));
        if (!prog) continue;
        const DrawState state = pass == RenderPass::Opaque    ? kOpaqueState
                                : pass == RenderPass::Overlay ? kOverlayState
                                                              : kBlendState;
        drawn_[variantOf(head)][shadowMode_][state] = true;
        GLuint tex = textures_.get(*head.texture);
        gl::Uniform1i(prog->uniform("uHasTex"), tex ? 1 : 0);
        // With no texture the white one is bound, so the sampler never looks at what the batch
        // before left there.
        gl::BindTexture(GL_TEXTURE_2D, tex ? tex : textures_.white());
        drawInstances(*g, instanceVbo_, b.first, b.count);
        stats_.instances += int(b.count);
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    // Does nothing if a see-through batch has already brought the sky in.
    sky();
    drawLabels(list, s, font, fontTexture);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::ActiveTexture(GL_TEXTURE0);

    // Brings the finished frame from the texture to the window. The viewport gets its x and y only
    // now, as the off-screen target starts at 0, 0.
    if (post) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Viewport(x, y, width, height);
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_BLEND);
        gl::Disable(GL_CULL_FACE);
        postProgram_.use();
        gl::Uniform1i(postProgram_.uniform("uFrame"), 0);
        gl::Uniform2f(postProgram_.uniform("uTexel"), 1.0f / float(width), 1.0f / float(height));
        gl::BindTexture(GL_TEXTURE_2D, sceneTex_);
        // Any vertex array would do, as kPostVs makes its corners from the vertex number; this one
        // is empty.
        gl::BindVertexArray(skyVao_);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        target_ = 0;
    }

    // From here on a call of mainProgram(), as warmUp() makes, must not send a frame's uniforms.
    frameList_ = nullptr;
    frameSettings_ = nullptr;
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    // Meshes that died: let their GPU copies go now and then.
    if (++frames_ % 120 == 0)
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            // Looked through every 120 frames. Nothing shown depends on it, as meshFor() also
            // checks the owner before it uses a copy.
            if (it->second.owner.expired()) {
                release(it->second);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
}

// Builds the quads of all labels on the CPU, turned towards the camera, and draws them in one
// call. They stand in list order, so a later label lies over an earlier one where both are
// visible.
void GlSceneRenderer::drawLabels(const RenderList& list, const RenderSettings& s, ImFont* font,
                                 GLuint fontTexture) {
    if (!font || !fontTexture || list.labels().empty()) return;
    const Mat4& view = list.view().view;
    // The camera's right and up in the world: the first two rows of the view matrix.
    Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)}, up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};
    labelData_.clear();
    auto quad = [&](Vec3 origin, float x0, float y0, float x1, float y1, const ImFontGlyph* g, float scale,
                    Color c) {
        // Font coordinates grow downwards and the camera's up points upwards, hence the minus.
        Vec3 p00 = origin + right * (x0 * scale) - up * (y0 * scale);
        Vec3 p10 = origin + right * (x1 * scale) - up * (y0 * scale);
        Vec3 p11 = origin + right * (x1 * scale) - up * (y1 * scale);
        Vec3 p01 = origin + right * (x0 * scale) - up * (y1 * scale);
        auto vtx = [&](Vec3 p, float u, float v) {
            labelData_.insert(labelData_.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
        };
        // Two triangles that share the diagonal from p00 to p11. Their winding does not matter,
        // since culling is off for labels.
        vtx(p00, g->U0, g->V0), vtx(p10, g->U1, g->V0), vtx(p11, g->U1, g->V1);
        vtx(p00, g->U0, g->V0), vtx(p11, g->U1, g->V1), vtx(p01, g->U0, g->V1);
    };
    for (const LabelItem& li : list.labels()) {
        const TextLabel& l = *li.label;
        // World units per font pixel: a size of 0.5 with a font of 20 pixels gives 0.025. The
        // floor keeps a zero or negative size from collapsing or mirroring the text.
        float scale = std::max(0.001f, l.size) / font->FontSize;
        ImVec2 extent = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, l.text.c_str());
        // A dark outline first (four offsets), then the text.
        const float o = font->FontSize * 0.06f;
        const float offsets[5][2] = {{-o, -o}, {o, -o}, {-o, o}, {o, o}, {0, 0}};
        for (int pass = 0; pass < 5; ++pass) {
            Color c = pass < 4 ? Color{0, 0, 0, l.color.a * 0.8f} : l.color;
            // Starts half the text's width to the left, so the label is centred on its position; a
            // text 100 pixels wide begins at -50.
            float pen = -extent.x * 0.5f + offsets[pass][0];
            float top = -extent.y * 0.5f + offsets[pass][1];
            for (const char* ch = l.text.c_str(); *ch; ++ch) {
                const ImFontGlyph* g = font->FindGlyph(ImWchar(static_cast<unsigned char>(*ch)));
                if (!g) continue;
                // A blank glyph gets no quad, but the pen still moves on by its width.
                if (g->Visible)
                    quad(li.position, pen + g->X0, top + g->Y0, pen + g->X1, top + g->Y1, g, scale, c);
                pen += g->AdvanceX;
            }
        }
    }
    // Labels of empty or blank text leave nothing to upload.
    if (labelData_.empty()) return;
    labelsDrawn_ = true;
    labelProgram_.use();
    setCommonUniforms(labelProgram_, list, s);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Enable(GL_DEPTH_TEST);
    drawLabelTriangles(fontTexture, labelData_.data(), labelData_.size());
    ++stats_.drawCalls;
}

// Expects labelProgram_ in use and whole vertices of kLabelFloats floats. The depth test is the
// caller's to set.
void GlSceneRenderer::drawLabelTriangles(GLuint fontTexture, const float* data, size_t floats) {
    // The warm-up draws through here too, so its first draw has the labels' own state.
    gl::BindTexture(GL_TEXTURE_2D, fontTexture);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(labelVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    const size_t bytes = floats * sizeof(float);
    if (bytes > labelCapacity_) labelCapacity_ = std::max(bytes, labelCapacity_ * 2);
    // Fresh storage for each call, so the upload does not have to wait for an earlier draw from
    // the same buffer.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(labelCapacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(floats / kLabelFloats));
}

}  // namespace skid

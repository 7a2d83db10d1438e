/*
 * Draws the scene's batches and the sky. beginFrame() borrows the list and settings, which must
 * outlive the frame, and fixes the shadow mode and light count; endFrame() lets them go. In
 * between, draw() sets blend and depth state as the pass changes and asks program() for the shader
 * that suits each batch. Shaders are built on first use, one for each mix of variant, shadow mode,
 * texture and light count, and get their frame uniforms once per frame.
 */
#include "platform/render/gl/GlForwardPass.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlShadowPass.h"
#include "platform/render/gl/GlTextures.h"

namespace skid {
namespace {

Color horizonOf(const RenderSettings& s) {
    // With fog on, the horizon takes the fog's colour, so distant things fade into the sky behind
    // them. Without it, the sky goes 45% of the way to white: a red of 0.53 becomes about 0.74.
    return s.fog ? s.fogColor : lerp(s.sky, Color::white(), 0.45f);
}

Color groundOf(const RenderSettings& s) {
    return lerp(horizonOf(s), Color::hex(0x4a5a3a), 0.5f);
}

Color linear(Color c) {
    // Squaring is a cheap approximation of decoding display colours to linear light: 0.5 becomes
    // 0.25. Alpha is not a colour and stays as it is.
    return {c.r * c.r, c.g * c.g, c.b * c.b, c.a};
}

}  // namespace

GlForwardPass::~GlForwardPass() {
    if (skyVao_ && gl::DeleteVertexArrays) gl::DeleteVertexArrays(1, &skyVao_);
}

bool GlForwardPass::init(std::string& error) {
    // Building the plain variant now makes a broken scene shader fail at start instead of in the
    // middle of a frame.
    if (!program(kPlain)) {
        error = "the scene shader does not build";
        return false;
    }
    if (!sky_.build(shaders::kSkyVert, shaders::kSkyFrag, error)) return false;
    // Holds no buffers, but a core profile refuses to draw without a vertex array bound.
    gl::GenVertexArrays(1, &skyVao_);
    return true;
}

GlForwardPass::Variant GlForwardPass::variantOf(const DrawItem& it) {
    switch (it.shader) {
        case ShaderKind::Unlit:
            return kUnlit;
        case ShaderKind::Glass:
            return kGlass;
        case ShaderKind::Emissive:
            return kEmissive;
        default:
            // Paint matters only for the default kinds; an unlit, glass or emissive item keeps its
            // own variant.
            return it.paint ? kPaint : kPlain;
    }
}

void GlForwardPass::beginFrame(const RenderList& list, const RenderSettings& settings, int shadowMode,
                               uint64_t frame) {
    list_ = &list;
    settings_ = &settings;
    shadowMode_ = shadowMode;
    // The counts include having no lights, so the highest usable one is kLightCounts - 1. Lights
    // beyond it are dropped.
    lights_ = int(std::min<size_t>(list.pointLights().size(), kLightCounts - 1));
    frame_ = frame;
}

void GlForwardPass::endFrame() {
    list_ = nullptr;
    settings_ = nullptr;
}

// Finds the first combination that no draw has marked yet, under either of two shadow modes and at
// the current light count.
bool GlForwardPass::undrawn(const int (&modes)[2], bool glow, Undrawn& out) const {
    for (int m : modes)
        for (int v = 0; v < kVariants; ++v)
            for (int tex = 0; tex < (v == kHalo ? 1 : 2); ++tex)
                for (int st = 0; st < kDrawStates; ++st) {
                    // The halo is drawn only with additive blending, and only with glow on; the
                    // other variants use each state but that one.
                    const bool used = v == kHalo ? st == kAddState && glow : st != kAddState;
                    if (used && !drawn_[v][m][tex][lightsOf(v)][st]) {
                        out = {v, m, tex == 1, DrawState(st)};
                        return true;
                    }
                }
    return false;
}

void GlForwardPass::draw(size_t first, size_t last, GLuint instances, GlMeshCache& meshes,
                         GlDrawCounts& counts) {
    const auto& items = list_->items();
    const auto& batches = list_->batches();
    RenderPass pass = RenderPass::Opaque;
    bool firstPass = true;
    for (size_t i = first; i < last; ++i) {
        const DrawBatch& b = batches[i];
        const DrawItem& head = items[b.first];
        // The flag makes the first batch set its state even if it is opaque, which is what `pass`
        // starts as; otherwise it would inherit whatever was drawn before this call.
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
                // Alpha has factors of its own so that the target stays opaque: 0.5 over 1 gives
                // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                gl::DepthMask(GL_FALSE);
                // An overlay repeats its base's surface at the same depth, which GL_LESS would
                // turn away.
                gl::DepthFunc(GL_LEQUAL);
                if (pass == RenderPass::Overlay) {
                    gl::Enable(GL_POLYGON_OFFSET_FILL);
                    // Pulls the overlay slightly towards the eye, so rounding in the depth values
                    // does not let the base show through in patches.
                    gl::PolygonOffset(-1, -1);
                } else {
                    gl::Disable(GL_POLYGON_OFFSET_FILL);
                }
            }
        }
        GlMeshCache::GpuMesh* g = meshes.get(head.renderer->mesh);
        if (!g || g->indexCount == 0) continue;
        const GLuint tex = textures_.get(*head.texture);
        GlProgram* prog = program(variantOf(head), tex != 0);
        if (!prog) continue;
        const DrawState state = pass == RenderPass::Opaque    ? kOpaqueState
                                : pass == RenderPass::Overlay ? kOverlayState
                                                              : kBlendState;
        // Marked only once the program exists, so undrawn() still reports a combination whose
        // shader did not build.
        markDrawn(variantOf(head), tex != 0, state);
        // White replaces a missing texture, so the previous batch's picture does not stay bound.
        gl::BindTexture(GL_TEXTURE_2D, tex ? tex : textures_.white());
        // One call draws b.count items, whose instance data starts at b.first. Mesh, texture and
        // variant come from the head alone, so the items of a batch must share them.
        GlMeshCache::drawInstances(*g, instances, b.first, b.count, counts);
        counts.instances += int(b.count);
    }
}

GlProgram* GlForwardPass::program(int variant, bool textured) {
    const int lights = lightsOf(variant);
    // Halos have no textured form; undrawn() counts on this too.
    textured = textured && variant != kHalo;
    std::unique_ptr<GlProgram>& p = main_[variant][shadowMode_][textured][lights];
    if (!p) {
        // Indexed by shadow mode: mode 0 takes no samples, mode 1 takes one and mode 2 takes four.
        static const int taps[kShadowModes] = {0, 1, 4};
        // GLSL wants the version line before everything else, so the defines go between it and the
        // shared source.
        std::string head = "#version 330 core\n#define VARIANT " + std::to_string(variant) +
                           "\n#define SHADOW_TAPS " + std::to_string(taps[shadowMode_]) +
                           "\n#define HAS_TEX " + (textured ? "1" : "0") + "\n#define POINT_LIGHTS " +
                           std::to_string(lights) + "\n";
        std::string fs = head + shaders::kMainFrag, error;
        p = std::make_unique<GlProgram>();
        if (!p->build(shaders::kMainVert, fs.c_str(), error)) {
            logError("a scene shader does not build: " + error);
            p.reset();
            return nullptr;
        }
    }
    p->use();
    // A program keeps its uniforms between uses, so one stamp per frame is enough. This relies on
    // beginFrame() getting a new number each frame. Without a list there is nothing to send.
    if (list_ && stamped_[variant][shadowMode_][textured][lights] != frame_) {
        stamped_[variant][shadowMode_][textured][lights] = frame_;
        frameUniforms(*p);
    }
    return p.get();
}

// Uniform calls act on the program in use, so `p` must be current already.
void GlForwardPass::commonUniforms(GlProgram& p, const RenderList& list, const RenderSettings& s) {
    const RenderView& v = list.view();
    gl::UniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, v.viewProjection.m);
    gl::Uniform3f(p.uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
    gl::Uniform1i(p.uniform("uFog"), s.fog ? 1 : 0);
    gl::Uniform3f(p.uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    gl::Uniform2f(p.uniform("uFogRange"), s.fogStart, s.fogEnd);
    gl::Uniform1i(p.uniform("uTex"), 0);
}

void GlForwardPass::frameUniforms(GlProgram& p) {
    const RenderList& list = *list_;
    const RenderSettings& s = *settings_;
    commonUniforms(p, list, s);
    Vec3 sd = list.sunDirection();
    Color sc = linear(list.sunColor());
    gl::Uniform3f(p.uniform("uSunDir"), sd.x, sd.y, sd.z);
    gl::Uniform3f(p.uniform("uSunColor"), sc.r, sc.g, sc.b);
    Color amb = linear(s.ambient);
    gl::Uniform3f(p.uniform("uAmbient"), amb.r, amb.g, amb.b);
    Color top = linear(s.sky), h = linear(horizonOf(s)), ground = linear(groundOf(s));
    gl::Uniform3f(p.uniform("uSky"), top.r, top.g, top.b);
    gl::Uniform3f(p.uniform("uHorizon"), h.r, h.g, h.b);
    gl::Uniform3f(p.uniform("uGround"), ground.r, ground.g, ground.b);
    gl::Uniform1f(p.uniform("uInflate"), 0);
    // Zero-filled, since all four slots are sent whatever the count. Light 1 fills pos[4] to
    // pos[7], its range last, and col[3] to col[5].
    float pos[16] = {}, col[12] = {};
    const auto& points = list.pointLights();
    const size_t count = std::min<size_t>(points.size(), kLightCounts - 1);
    for (size_t i = 0; i < count; ++i) {
        const PointLightItem& pl = points[i];
        Color c = linear(pl.color);
        pos[i * 4] = pl.position.x, pos[i * 4 + 1] = pl.position.y, pos[i * 4 + 2] = pl.position.z;
        pos[i * 4 + 3] = pl.range;
        col[i * 3] = c.r, col[i * 3 + 1] = c.g, col[i * 3 + 2] = c.b;
    }
    gl::Uniform4fv(p.uniform("uPointPos"), 4, pos);
    gl::Uniform3fv(p.uniform("uPointColor"), 4, col);
    gl::Uniform1f(p.uniform("uShadowTexel"), shadows_.texel());
    gl::UniformMatrix4fv(p.uniform("uShadowMatrix"), 1, GL_FALSE, shadows_.matrix());
    // The shadow map is read from texture unit 1, as unit 0 holds the material's picture.
    gl::Uniform1i(p.uniform("uShadowMap"), 1);
}

void GlForwardPass::drawSky(GlDrawCounts& counts) {
    const RenderList& list = *list_;
    const RenderSettings& s = *settings_;
    sky_.use();
    // The inverse leads from screen positions back into the world, which gives the view direction
    // of each pixel.
    Mat4 inv = list.view().viewProjection.inverse();
    gl::UniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
    Color h = horizonOf(s);
    Color ground = groundOf(s);
    // Unlike in frameUniforms(), the colours go in without being squared.
    gl::Uniform3f(sky_.uniform("uSky"), s.sky.r, s.sky.g, s.sky.b);
    gl::Uniform3f(sky_.uniform("uHorizon"), h.r, h.g, h.b);
    gl::Uniform3f(sky_.uniform("uGround"), ground.r, ground.g, ground.b);
    Vec3 d = list.sunDirection();
    Color c = list.sunColor();
    gl::Uniform3f(sky_.uniform("uSunDir"), d.x, d.y, d.z);
    gl::Uniform3f(sky_.uniform("uSunColor"), c.r, c.g, c.b);
    // Drawn after the opaque pass on the far plane: only the pixels nothing else covers.
    gl::Enable(GL_DEPTH_TEST);
    // The far plane has the same depth as a cleared buffer, so GL_LESS would reject the sky
    // everywhere.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(skyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++counts.drawCalls;
    counts.triangles += 1;
}

}  // namespace skid

/*
 * Draws a frame by running its passes in a fixed order: instance upload, shadow map, opaque
 * batches, sky, ground blobs when there is no shadow map, glow, the other batches, labels and, for
 * a frame drawn off screen, a smoothing pass onto the screen. The instance buffer is filled in
 * draw order, so a batch's first index is also its place in the buffer. Initialisation has to
 * succeed before a frame or a warm-up is drawn. The warm-up draws triangles without area, one
 * unused combination of shader and state per call, so that the cost of first use falls outside the
 * scene's own frames.
 */
#include "platform/render/gl/GlSceneRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlTextures.h"

namespace skid {
namespace {

constexpr int kLabelFloats = 9;  // position 3, uv 2, colour 4

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
    // The destructor can run without GL ever having been loaded, and the deletes below need its
    // functions.
    if (!gl::DeleteBuffers) return;
    releaseSceneTarget();
    for (GLuint* b : {&instanceVbo_, &labelVbo_, &warmVbo_})
        if (*b) gl::DeleteBuffers(1, b);
    for (GLuint* a : {&labelVao_, &postVao_})
        if (*a) gl::DeleteVertexArrays(1, a);
}

// Stops at the first part that fails, with its reason in `error`. The buffers and vertex arrays of
// this class are made only after every build has passed.
bool GlSceneRenderer::init(std::string& error) {
    if (!forward_.init(error)) return false;
    if (!labelProgram_.build(shaders::kLabelVert, shaders::kLabelFrag, error)) return false;
    if (!shadows_.init(error)) return false;
    if (!ellipses_.init(error)) return false;
    if (!postProgram_.build(shaders::kPostVert, shaders::kPostFrag, error)) return false;
    gl::GenBuffers(1, &instanceVbo_);
    // Meshes without vertex colours read this constant instead.
    gl::VertexAttrib4f(10, 1, 1, 1, 1);
    // Stays without attributes: the smoothing pass draws three vertices from no buffer, but a core
    // profile still wants a vertex array bound.
    gl::GenVertexArrays(1, &postVao_);
    gl::GenVertexArrays(1, &labelVao_);
    gl::GenBuffers(1, &labelVbo_);
    gl::BindVertexArray(labelVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    // 36 bytes a vertex: position at 0, uv at 12, colour at 20. The label vertex array records
    // this layout together with the buffer, so drawing labels only has to bind it.
    const GLsizei stride = kLabelFloats * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    gl::BindVertexArray(0);
    return true;
}

// Does one combination per call and returns true if it had one to do, so the caller repeats it
// until false. Surface shaders go first; labels come last and only once there is a font texture.
bool GlSceneRenderer::warmUp(int width, int height, GLuint fontTexture) {
    // The same choice of filter as a frame makes: 0 without a shadow map, 1 for a single tap, 2
    // for more. Filter 0 is warmed as well, because a frame falls back to it when no shadow map is
    // drawn.
    const int shadowed = features_.shadowMapSize > 0 ? (features_.shadowTaps > 1 ? 2 : 1) : 0;
    GlForwardPass::Undrawn next;
    const int variant = forward_.undrawn({0, shadowed}, features_.glow, next) ? next.variant : -1;
    const int mode = next.mode;
    const GlForwardPass::DrawState state = next.state;
    const bool labels = variant < 0 && !labelsDrawn_ && fontTexture;
    if (variant < 0 && !labels) return false;

    // Into the framebuffer the scene draws into, with the textures it binds.
    const bool post =
        features_.postAa && !multisampled_ && width > 0 && height > 0 && ensureSceneTarget(width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, post ? sceneFbo_ : 0);
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);
    if (labels) {
        labelsDrawn_ = true;
        // Three identical vertices make a triangle without area, so no pixel changes.
        const float zeros[3 * kLabelFloats] = {};
        labelProgram_.use();
        drawLabelTriangles(fontTexture, zeros, 3 * kLabelFloats);
    } else {
        if (!warmMesh_) {
            warmMesh_ = std::make_shared<Mesh>();
            // The vertices are equal and the one instance's model matrix is all zeros, so this
            // triangle has no area either. Mesh and buffer are made once and kept for later calls.
            warmMesh_->vertices.resize(3);
            warmMesh_->indices = {0, 1, 2};
            const float zeros[kInstanceFloats] = {};
            gl::GenBuffers(1, &warmVbo_);
            gl::BindBuffer(GL_ARRAY_BUFFER, warmVbo_);
            gl::BufferData(GL_ARRAY_BUFFER, sizeof(zeros), zeros, GL_STATIC_DRAW);
        }
        // The map may not exist yet this early, so it is made here for the filters that sample it;
        // filter 0 gets no texture.
        const bool shadows = mode > 0 && shadows_.ensureTarget(features_.shadowMapSize);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, shadows ? shadows_.texture() : 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, textures_.white());
        if (state == GlForwardPass::kOpaqueState) {
            gl::Disable(GL_BLEND);
            gl::DepthMask(GL_TRUE);
            gl::DepthFunc(GL_LESS);
        } else {
            gl::Enable(GL_BLEND);
            if (state == GlForwardPass::kBlendState)
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                gl::BlendFunc(GL_ONE, GL_ONE);
            gl::DepthMask(GL_FALSE);
            gl::DepthFunc(GL_LEQUAL);
            if (state == GlForwardPass::kAddState) gl::Disable(GL_CULL_FACE);
            if (state == GlForwardPass::kOverlayState) {
                // The negative offset pulls the surface slightly towards the viewer, so that it
                // wins against the one it lies on. It is turned off again after the draw.
                gl::Enable(GL_POLYGON_OFFSET_FILL);
                gl::PolygonOffset(-1, -1);
            }
        }
        // The shadow filter selects both the program and the slot that markDrawn sets, so it is
        // switched for the two calls and then put back.
        const int was = forward_.shadowMode();
        forward_.setShadowMode(mode);
        // Marked before the program is asked for: a variant that does not build would otherwise be
        // offered again on every call, and the warm-up would never end.
        forward_.markDrawn(variant, next.textured, state);
        GlProgram* prog = forward_.program(variant, next.textured);
        forward_.setShadowMode(was);
        GlMeshCache::GpuMesh* g = meshes_.get(warmMesh_);
        if (prog && g) {
            // Warm-up draws must not show up in the frame's counts.
            Stats ignored;
            GlMeshCache::drawInstances(*g, warmVbo_, 0, 1, ignored);
        }
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::Disable(GL_POLYGON_OFFSET_FILL);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    return true;
}

// Only settings change here. The off-screen target is made or resized when a later frame or
// warm-up asks for it.
void GlSceneRenderer::setQuality(RenderQuality q, bool multisampled) {
    features_ = qualityFeatures(q);
    multisampled_ = multisampled;
    textures_.setTrilinear(features_.trilinear);
}

void GlSceneRenderer::releaseSceneTarget() {
    if (sceneFbo_) gl::DeleteFramebuffers(1, &sceneFbo_);
    if (sceneTex_) gl::DeleteTextures(1, &sceneTex_);
    if (sceneDepth_) gl::DeleteRenderbuffers(1, &sceneDepth_);
    // The zeros make the next ensureSceneTarget build afresh and let a repeated release do
    // nothing.
    sceneFbo_ = sceneTex_ = sceneDepth_ = 0;
    sceneW_ = sceneH_ = 0;
}

// Keeps the target while the size stays the same and rebuilds it otherwise. It leaves framebuffer
// 0 bound after a rebuild, so callers bind the one they want afterwards.
bool GlSceneRenderer::ensureSceneTarget(int width, int height) {
    if (sceneFbo_ && sceneW_ == width && sceneH_ == height) return true;
    releaseSceneTarget();
    gl::GenTextures(1, &sceneTex_);
    gl::BindTexture(GL_TEXTURE_2D, sceneTex_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and the default minifying filter would make it incomplete, so a
    // filter has to be set.
    GlTextures::filterLinearClamped();
    gl::GenRenderbuffers(1, &sceneDepth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::GenFramebuffers(1, &sceneFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // An incomplete target is recorded with size 0, so the next call does not take it for a usable
    // one but releases it and tries again.
    sceneW_ = ok ? width : 0;
    sceneH_ = ok ? height : 0;
    return ok;
}

void GlSceneRenderer::uploadInstances(const RenderList& list) {
    // Every instance of the frame in one buffer, in draw order; each batch points into it.
    const auto& items = list.items();
    // The order written below has to match the attributes that GlMeshCache::drawInstances sets up:
    // 32 floats, or 128 bytes, an item.
    instanceData_.resize(items.size() * kInstanceFloats);
    float* out = instanceData_.data();
    for (const DrawItem& it : items) {
        std::copy(std::begin(it.model.m), std::end(it.model.m), out);
        out += 16;
        *out++ = it.color.r, *out++ = it.color.g, *out++ = it.color.b, *out++ = it.color.a;
        *out++ = it.reflect.r, *out++ = it.reflect.g, *out++ = it.reflect.b, *out++ = it.reflect.a;
        *out++ = it.texOffset.x, *out++ = it.texOffset.y, *out++ = it.texScale.x, *out++ = it.texScale.y;
        *out++ = it.metallic, *out++ = it.clearCoat, *out++ = it.glow, *out++ = it.paintMask ? 1.0f : 0.0f;
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instanceData_.size() * sizeof(float);
    if (bytes > instanceCapacity_) {
        // Grows to at least double, so a slowly growing scene rarely reallocates: with 12800 bytes
        // held and 12928 needed, it becomes 25600.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData_.data());
}

void GlSceneRenderer::draw(const RenderList& list, const RenderSettings& s, ImFont* font, GLuint fontTexture,
                           int x, int y, int width, int height) {
    stats_ = {};
    // Without a camera nothing is drawn or cleared, the counts stay zero and the frame number does
    // not advance.
    if (!list.hasCamera()) return;
    // A scissor left on by earlier drawing would clip both the clear and the scene.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    uploadInstances(list);

    // Without multisampling the frame is drawn off screen and smoothed on the way to it.
    const bool post =
        features_.postAa && !multisampled_ && width > 0 && height > 0 && ensureSceneTarget(width, height);
    const GLuint target = post ? sceneFbo_ : 0;
    // Only the off-screen target gets its viewport and clear here; for a frame drawn straight to
    // the screen they are up to the caller.
    if (post) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        gl::Viewport(0, 0, width, height);
        // A clear obeys the depth mask, so with writes off the old depth would stay.
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(s.sky.r, s.sky.g, s.sky.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const bool shadows =
        shadows_.drawMap(list, instanceData_, features_.shadowMapSize, meshes_, target, stats_);

    // One more than the frames finished, so the first frame's number differs from the 0 that marks
    // a program as never given its uniforms. No map means filter 0, even when the quality level
    // asks for shadows.
    forward_.beginFrame(list, s, !shadows ? 0 : features_.shadowTaps > 1 ? 2 : 1, frames_ + 1);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadows ? shadows_.texture() : 0);
    // Unit 0 is made active again for the surface textures; unit 1 keeps the shadow map for the
    // whole frame.
    gl::ActiveTexture(GL_TEXTURE0);

    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // the engine's meshes wind clockwise seen from outside
    // The opaque batches come first; then the sky and the ground marks, between the opaque
    // world and what is drawn over it; then the rest.
    const auto& batches = list.batches();
    // Counts the leading opaque batches, which relies on the list holding them first. With four
    // opaque batches out of ten, the ranges drawn are [0, 4) and [4, 10).
    size_t opaque = 0;
    while (opaque < batches.size() && list.items()[batches[opaque].first].pass == RenderPass::Opaque)
        ++opaque;
    forward_.draw(0, opaque, instanceVbo_, meshes_, stats_);
    forward_.drawSky(stats_);
    // Blobs stand in on the ground when there is no shadow map.
    if (!shadows) shadows_.drawBlobs(list, ellipses_, stats_);
    if (features_.glow) glow_.draw(list, instanceVbo_, ellipses_, forward_, meshes_, stats_);
    // The glow turns culling off and does not restore it.
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    forward_.draw(opaque, batches.size(), instanceVbo_, meshes_, stats_);
    // A depth offset left on by the batches must not shift the labels.
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    drawLabels(list, s, font, fontTexture);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::ActiveTexture(GL_TEXTURE0);

    if (post) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        // The off-screen image starts at 0, 0; the scene's place in the window applies only now.
        gl::Viewport(x, y, width, height);
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_BLEND);
        gl::Disable(GL_CULL_FACE);
        postProgram_.use();
        gl::Uniform1i(postProgram_.uniform("uFrame"), 0);
        // The size of one pixel in texture coordinates: 1 / 800 = 0.00125 across for a frame 800
        // wide.
        gl::Uniform2f(postProgram_.uniform("uTexel"), 1.0f / float(width), 1.0f / float(height));
        gl::BindTexture(GL_TEXTURE_2D, sceneTex_);
        gl::BindVertexArray(postVao_);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        stats_.triangles += 1;
    }

    // The forward pass only borrows the list and settings, so it lets go of them before the
    // caller's objects can go away.
    forward_.endFrame();
    gl::BindVertexArray(0);
    // With depth writes left off, a later depth clear would have no effect.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    // Meshes that died: let their GPU copies go now and then.
    if (++frames_ % 120 == 0) meshes_.sweep();
}

// Turns each label into quads facing the camera, five layers of glyphs per label, and draws all of
// them in one call. Glyph positions are in font pixels with y pointing down, which is why the
// quads subtract along the camera's up.
void GlSceneRenderer::drawLabels(const RenderList& list, const RenderSettings& s, ImFont* font,
                                 GLuint fontTexture) {
    if (!font || !fontTexture || list.labels().empty()) return;
    const Mat4& view = list.view().view;
    // The camera's right and up in the world: the first two rows of the view matrix.
    Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)}, up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};
    labelData_.clear();
    auto quad = [&](Vec3 origin, float x0, float y0, float x1, float y1, const ImFontGlyph* g, float scale,
                    Color c) {
        Vec3 p00 = origin + right * (x0 * scale) - up * (y0 * scale);
        Vec3 p10 = origin + right * (x1 * scale) - up * (y0 * scale);
        Vec3 p11 = origin + right * (x1 * scale) - up * (y1 * scale);
        Vec3 p01 = origin + right * (x0 * scale) - up * (y1 * scale);
        auto vtx = [&](Vec3 p, float u, float v) {
            labelData_.insert(labelData_.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
        };
        vtx(p00, g->U0, g->V0), vtx(p10, g->U1, g->V0), vtx(p11, g->U1, g->V1);
        vtx(p00, g->U0, g->V0), vtx(p11, g->U1, g->V1), vtx(p01, g->U0, g->V1);
    };
    for (const LabelItem& li : list.labels()) {
        const TextLabel& l = *li.label;
        // World units per font pixel: size 0.5 with a 20 pixel font gives 0.025. The floor keeps a
        // zero or negative size from collapsing or mirroring the text.
        float scale = std::max(0.001f, l.size) / font->FontSize;
        ImVec2 extent = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, l.text.c_str());
        // A dark outline first (four offsets), then the text.
        const float o = font->FontSize * 0.06f;
        const float offsets[5][2] = {{-o, -o}, {o, -o}, {-o, o}, {o, o}, {0, 0}};
        // The order matters: labels write no depth and triangles of one call blend in order, so
        // the text has to come last to lie over its outline. For a 20 pixel font the outline is
        // offset by 1.2 pixels.
        for (int pass = 0; pass < 5; ++pass) {
            Color c = pass < 4 ? Color{0, 0, 0, l.color.a * 0.8f} : l.color;
            // Starts half the text's width to the left, so the label is centred on its position.
            float pen = -extent.x * 0.5f + offsets[pass][0];
            float top = -extent.y * 0.5f + offsets[pass][1];
            for (const char* ch = l.text.c_str(); *ch; ++ch) {
                const ImFontGlyph* g = font->FindGlyph(ImWchar(static_cast<unsigned char>(*ch)));
                if (!g) continue;
                // Glyphs with nothing to show, such as a space, add no quad but still move the
                // pen.
                if (g->Visible)
                    quad(li.position, pen + g->X0, top + g->Y0, pen + g->X1, top + g->Y1, g, scale, c);
                pen += g->AdvanceX;
            }
        }
    }
    // Labels that are empty or all spaces leave nothing to draw.
    if (labelData_.empty()) return;
    // Real labels do the warm-up's work, so it can skip its own label draw.
    labelsDrawn_ = true;
    labelProgram_.use();
    GlForwardPass::commonUniforms(labelProgram_, list, s);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Enable(GL_DEPTH_TEST);
    drawLabelTriangles(fontTexture, labelData_.data(), labelData_.size());
    ++stats_.drawCalls;
    // A triangle is 27 floats. A visible glyph gives two per layer, so ten in all from its 270
    // floats.
    stats_.triangles += int64_t(labelData_.size() / (3 * kLabelFloats));
}

void GlSceneRenderer::drawLabelTriangles(GLuint fontTexture, const float* data, size_t floats) {
    // The warm-up draws through here too, so its first draw has the labels' own state.
    gl::BindTexture(GL_TEXTURE_2D, fontTexture);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Neighbouring quads and the outline layers share a plane, so writing depth could make one
    // hide another.
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(labelVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    const size_t bytes = floats * sizeof(float);
    // Grows like the instance buffer. Storage is requested anew on each call, so the driver need
    // not wait for draws still reading the old contents.
    if (bytes > labelCapacity_) labelCapacity_ = std::max(bytes, labelCapacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(labelCapacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(floats / kLabelFloats));
}

}  // namespace skid

/*
 * Draws the casters near the camera's focus into a depth texture as the sun sees them, or darkens
 * the drawn scene with soft ellipses. drawMap() picks the casters out of the frame's opaque
 * batches, fits an orthographic box round the focus, uploads the picked instances and draws them.
 * matrix_ and texel_ then describe that map; a false return leaves both as they were. init() must
 * have succeeded first, as it builds the program and makes the instance buffer.
 */
#include "platform/render/gl/GlShadowPass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlEllipses.h"
#include "platform/render/gl/GlShaders.h"

namespace skid {
namespace {

constexpr float kMaxCasterRadius = 7;  // metres: cars and props cast into the shadow map, the world does not
constexpr float kShadowDepth = 60;     // metres towards the sun that casters may stand

}  // namespace

GlShadowPass::~GlShadowPass() {
    // With no GL functions loaded nothing can have been created, and there is no way to delete it.
    if (!gl::DeleteBuffers) return;
    releaseTarget();
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
}

bool GlShadowPass::init(std::string& error) {
    if (!program_.build(shaders::kShadowVert, shaders::kShadowFrag, error)) return false;
    gl::GenBuffers(1, &vbo_);
    return true;
}

// Zeroes the names as it deletes, so a second call does nothing and ensureTarget() sees that the
// target is gone.
void GlShadowPass::releaseTarget() {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (texture_) gl::DeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = 0;
}

bool GlShadowPass::ensureTarget(int size) {
    if (fbo_ && size_ == size) return true;
    releaseTarget();
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    // Compared in the sampler: a linear filter gives four filtered taps for the price of one.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is depth alone and no colour buffer; unless both are set to none, the framebuffer may
    // count as incomplete.
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // After a failure the size of 0 matches no real request, so the next call builds the target
    // afresh.
    size_ = ok ? size : 0;
    return ok;
}

// `instances` must hold kInstanceFloats floats for each of the list's items, in the same order:
// they are found by item index.
bool GlShadowPass::drawMap(const RenderList& list, const std::vector<float>& instances, int size,
                           GlMeshCache& meshes, GLuint target, GlDrawCounts& counts) {
    if (size <= 0 || list.sunColor() == Color::black() || !ensureTarget(size)) return false;
    const auto& items = list.items();
    const RenderView& v = list.view();
    // The box the map covers: round the focus, wide enough for the cars the camera looks at.
    const float reach = size >= 2048 ? 22.0f : 16.0f;
    data_.clear();
    batches_.clear();
    for (const DrawBatch& b : list.batches()) {
        const DrawItem& head = items[b.first];
        if (head.pass != RenderPass::Opaque || head.shader == ShaderKind::Unlit ||
            !head.renderer->castShadows || head.radius > kMaxCasterRadius)
            continue;
        size_t first = data_.size() / kInstanceFloats;
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            // Measured to the item's edge: with a reach of 16 and a radius of 3, an item 19 metres
            // away still casts.
            if ((items[i].model.translation() - v.focus).length() > reach + items[i].radius) continue;
            const float* src = instances.data() + i * kInstanceFloats;
            data_.insert(data_.end(), src, src + kInstanceFloats);
        }
        size_t count = data_.size() / kInstanceFloats - first;
        if (count) batches_.push_back({&head, first, count});
    }
    if (batches_.empty()) return false;

    // The sun's view: an orthographic box round the focus, moved in whole texels so that
    // edges do not crawl as the camera moves.
    Vec3 f = list.sunDirection().normalized();
    // A sun almost overhead is nearly parallel to the y axis, where the cross product shrinks
    // towards zero, so the x axis takes over.
    Vec3 up = std::fabs(f.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 r = up.cross(f).normalized();
    Vec3 u = f.cross(r);
    const float texel = 2 * reach / float(size);
    // With 1024 texels and a reach of 16 a texel is 32 / 1024 = 0.03125 metres; a focus at 10.02
    // along r is 320.64 texels, which rounds to 321 and gives cx = 10.03125.
    float cx = std::round(v.focus.dot(r) / texel) * texel, cy = std::round(v.focus.dot(u) / texel) * texel;
    float cz = v.focus.dot(f);
    Mat4 m;
    // Scales the box to clip space: 8 metres from the centre along r with a reach of 16 gives 0.5,
    // and depth runs from -1 to 1 over 60 metres either way along f.
    const Vec3 rows[3] = {r * (1 / reach), u * (1 / reach), f * (1 / kShadowDepth)};
    const float offs[3] = {-cx / reach, -cy / reach, -cz / kShadowDepth};
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) = rows[row].x;
        m.at(row, 1) = rows[row].y;
        m.at(row, 2) = rows[row].z;
        m.at(row, 3) = offs[row];
    }
    std::copy(std::begin(m.m), std::end(m.m), matrix_);
    texel_ = 1.0f / float(size);

    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = data_.size() * sizeof(float);
    // At least doubles when it grows, so a slowly rising number of casters does not resize the
    // buffer each frame. Asking for storage without data lets the driver hand out fresh memory
    // instead of waiting for draws that still read the old.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data_.data());
    GLint viewport[4] = {};
    // The map has its own size, so the caller's viewport is kept here and put back at the end.
    gl::GetIntegerv(GL_VIEWPORT, viewport);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::Viewport(0, 0, size, size);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little farther from the sun, or lit surfaces would shadow
    // themselves in stripes.
    gl::PolygonOffset(2, 4);
    program_.use();
    gl::UniformMatrix4fv(program_.uniform("uLight"), 1, GL_FALSE, matrix_);
    for (const Batch& b : batches_) {
        GlMeshCache::GpuMesh* g = meshes.get(b.head->renderer->mesh);
        if (!g || g->indexCount == 0) continue;
        GlMeshCache::drawInstances(*g, vbo_, b.first, b.count, counts);
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, target);
    gl::Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

void GlShadowPass::drawBlobs(const RenderList& list, GlEllipses& ellipses, GlDrawCounts& counts) {
    if (list.blobs().empty()) return;
    gl::Enable(GL_BLEND);
    // A source alpha of 0.25 leaves 75 per cent of the colour already there.
    gl::BlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);  // darkens what lies under it
    gl::DepthMask(GL_FALSE);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Negative, unlike the map's offset: it pulls the ellipses towards the camera, so they do not
    // flicker against the surface they lie on.
    gl::PolygonOffset(-2, -4);
    ellipses.begin(list.view().viewProjection);
    for (const BlobItem& b : list.blobs()) ellipses.draw(b.model, {0, 0, 0, b.opacity}, counts);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace skid

/*
 * Adds light around glowing emissive surfaces in two sweeps over the frame's batches: an additive
 * ellipse under each glowing item, then the glowing batches' meshes again as an inflated halo.
 * Blending, depth and culling are set once, when the first glowing item turns up, and serve both
 * sweeps. They are left that way on return, so the caller has to turn culling back on.
 */
#include "platform/render/gl/GlGlowPass.h"

#include <algorithm>

#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlEllipses.h"
#include "platform/render/gl/GlForwardPass.h"

namespace skid {

void GlGlowPass::draw(const RenderList& list, GLuint instances, GlEllipses& ellipses, GlForwardPass& forward,
                      GlMeshCache& meshes, GlDrawCounts& counts) {
    const auto& items = list.items();
    bool any = false;
    for (const DrawBatch& b : list.batches()) {
        const DrawItem& head = items[b.first];
        if (head.shader != ShaderKind::Emissive) continue;
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            const DrawItem& it = items[i];
            if (it.glow <= 0) continue;
            if (!any) {
                any = true;
                gl::Enable(GL_BLEND);
                gl::BlendFunc(GL_ONE, GL_ONE);
                // Depth is still tested but not written, so pools that overlap add up instead of
                // hiding one another.
                gl::DepthMask(GL_FALSE);
                gl::DepthFunc(GL_LEQUAL);
                gl::Disable(GL_CULL_FACE);
            }
            // A soft pool of the light's colour on the plane under the surface, reaching
            // out a little way round it.
            const Mesh& mesh = *it.mesh;
            Vec3 lo = mesh.boundsMin, hi = mesh.boundsMax;
            float reach = 0.5f * it.glow;
            float sx = it.model.transformDirection({1, 0, 0}).length(),
                  sz = it.model.transformDirection({0, 0, 1}).length();
            // The middle of the underside of the mesh's bounds, in the mesh's own space.
            Vec3 c{(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f};
            Mat4 local;
            // The reach is in world units but this matrix works in mesh space, so it is divided by
            // the model's scale. With glow 1 and scale 2 the reach is 0.5, so 2 * 0.5 / 2 = 0.5 is
            // added here, which the model turns into half a world unit on each side. The floor
            // avoids dividing by zero for a flattened model.
            local.at(0, 0) = (hi.x - lo.x) + 2 * reach / std::max(sx, 1e-4f);
            local.at(2, 2) = (hi.z - lo.z) + 2 * reach / std::max(sz, 1e-4f);
            local.at(0, 3) = c.x;
            local.at(1, 3) = c.y;
            local.at(2, 3) = c.z;
            const float k = 0.55f;
            ellipses.begin(list.view().viewProjection);
            ellipses.draw(it.model * local, {it.color.r * k, it.color.g * k, it.color.b * k, 1}, counts);
        }
    }
    // Nothing glowed: no GL state was touched, and the halo's shader need not be built.
    if (!any) return;
    // And a halo round the surface itself: the mesh again, pushed out along its normals.
    GlProgram* halo = forward.program(GlForwardPass::kHalo);
    if (!halo) return;
    // Tells the warm-up that this combination no longer needs a draw of its own.
    forward.markDrawn(GlForwardPass::kHalo, false, GlForwardPass::kAddState);
    gl::Uniform1f(halo->uniform("uInflate"), 0.035f);
    for (const DrawBatch& b : list.batches()) {
        const DrawItem& head = items[b.first];
        if (head.shader != ShaderKind::Emissive || head.glow <= 0) continue;
        GlMeshCache::GpuMesh* g = meshes.get(head.renderer->mesh);
        if (!g || g->indexCount == 0) continue;
        GlMeshCache::drawInstances(*g, instances, b.first, b.count, counts);
    }
    // A uniform keeps its value in the program until it is set again, so the push is taken back.
    gl::Uniform1f(halo->uniform("uInflate"), 0);
}

}  // namespace skid

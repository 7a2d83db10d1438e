#pragma once
// The glow of lit surfaces (LED strips, lamps) at quality levels that have it: a soft pool of
// the light's colour on the ground under each, then a halo round the surface itself, its mesh
// again pushed out along its normals and added. Owned by GlSceneRenderer; drawn after the
// opaque world.
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlMeshCache.h"

namespace skid {

class GlEllipses;
class GlForwardPass;
class RenderList;

class GlGlowPass {
public:
    void draw(const RenderList& list, GLuint instances, GlEllipses& ellipses, GlForwardPass& forward,
              GlMeshCache& meshes, GlDrawCounts& counts);
};

}  // namespace skid

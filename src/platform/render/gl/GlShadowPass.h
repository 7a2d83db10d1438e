#pragma once
// The cars' shadows: at quality levels with a shadow map, the depth of the casters round the
// camera's focus as the sun sees them; at the others, a soft blob under each car. Owned by
// GlSceneRenderer, which hands the map to the forward pass.
#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"

namespace skid {

class GlEllipses;
class RenderList;
struct DrawItem;

class GlShadowPass {
public:
    GlShadowPass() = default;
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    bool init(std::string& error);
    // Draws the map of `size` texels a side (0: none) from the frame's instances, then binds
    // `target` again; false when there is nothing to cast or no sun.
    bool drawMap(const RenderList& list, const std::vector<float>& instances, int size, GlMeshCache& meshes,
                 GLuint target, GlDrawCounts& counts);
    // The blob shadows, over the opaque world.
    void drawBlobs(const RenderList& list, GlEllipses& ellipses, GlDrawCounts& counts);
    // A map of that size to sample, made when missing.
    bool ensureTarget(int size);
    void releaseTarget();

    GLuint texture() const { return texture_; }
    const float* matrix() const { return matrix_; }  // world to the map's clip space
    float texel() const { return texel_; }

private:
    struct Batch {
        const DrawItem* head;
        size_t first, count;  // casters in data_
    };
    GlProgram program_;
    GLuint vbo_ = 0, fbo_ = 0, texture_ = 0;
    int size_ = 0;
    size_t capacity_ = 0;
    float matrix_[16] = {};
    float texel_ = 0;
    std::vector<float> data_;
    std::vector<Batch> batches_;
};

}  // namespace skid

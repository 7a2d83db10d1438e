#pragma once
// Draws a RenderList with OpenGL 3.3, in passes of their own: at quality levels that have one
// a shadow map of the cars round the camera's focus (GlShadowPass), the opaque batches (one
// instanced draw each, every instance with its own matrix, colour, reflection tint, texture
// offset and paint: GlForwardPass), the sky, blob shadows or glows (GlGlowPass), the blended
// batches, camera-facing 3D text and, without multisampling, an edge-smoothing pass. Lighting
// is done in linear light and tone-mapped. Owns the GPU copies of meshes and its targets;
// built by the window face once its context exists, destroyed before it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlEllipses.h"
#include "platform/render/gl/GlForwardPass.h"
#include "platform/render/gl/GlGlowPass.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShadowPass.h"

struct ImFont;

namespace skid {

class Mesh;
class RenderList;
class GlTextures;
struct RenderSettings;

class GlSceneRenderer {
public:
    explicit GlSceneRenderer(GlTextures& textures) : textures_(textures), forward_(textures, shadows_) {}
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Compiles the shaders; false with a reason.
    bool init(std::string& error);
    // What the next frames spend on looks; `multisampled` says the window smooths edges itself.
    void setQuality(RenderQuality q, bool multisampled);
    // Draws into the default framebuffer's viewport (x, y, width, height), in GL's pixels from
    // the bottom left, already cleared. `font` and its atlas draw the 3D labels (may be null).
    void draw(const RenderList& list, const RenderSettings& settings, ImFont* font, GLuint fontTexture, int x,
              int y, int width, int height);

    // Draws, out of sight, one main shader with a draw state of the scene's that has not been
    // drawn yet, and returns true while more remain: a software renderer compiles a shader's
    // code for each draw state at its first draw, a long frame when a scene shows several at
    // once. One a frame, from the first frames on; the scene's own draws count as done.
    bool warmUp(int width, int height, GLuint fontTexture);

    // The last frame's draw calls, instances and triangles, every pass together.
    using Stats = GlDrawCounts;
    const Stats& stats() const { return stats_; }

private:
    void drawLabels(const RenderList& list, const RenderSettings& settings, ImFont* font, GLuint fontTexture);
    void drawLabelTriangles(GLuint fontTexture, const float* data, size_t floats);
    void uploadInstances(const RenderList& list);
    bool ensureSceneTarget(int width, int height);
    void releaseSceneTarget();

    GlTextures& textures_;
    GlMeshCache meshes_;
    GlEllipses ellipses_;
    GlShadowPass shadows_;
    GlForwardPass forward_;
    GlGlowPass glow_;
    bool labelsDrawn_ = false;
    std::shared_ptr<Mesh> warmMesh_;  // one triangle of a single point: no pixels
    GLuint warmVbo_ = 0;              // one instance of zeros
    GlProgram labelProgram_, postProgram_;
    GLuint instanceVbo_ = 0, labelVao_ = 0, labelVbo_ = 0, postVao_ = 0;
    GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    QualityFeatures features_ = qualityFeatures(RenderQuality::High);
    bool multisampled_ = false;
    size_t instanceCapacity_ = 0, labelCapacity_ = 0;
    std::vector<float> instanceData_;
    std::vector<float> labelData_;
    uint64_t frames_ = 0;
    Stats stats_;
};

}  // namespace skid

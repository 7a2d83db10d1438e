#pragma once
// Draws a RenderList with OpenGL 3.3: at quality levels that have them a shadow map of the
// cars round the camera's focus, then the batches (one instanced draw each, every instance
// with its own matrix, colour, reflection tint, texture offset and paint), the sky gradient,
// blob shadows or glows, camera-facing 3D text and, without multisampling, an edge-smoothing
// pass. Lighting is done in linear light and tone-mapped. Owns the GPU copies of meshes and
// its targets; built by the window face once its context exists, destroyed before it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"

struct ImFont;

namespace skid {

class Mesh;
class RenderList;
struct DrawItem;
class GlTextures;
struct RenderSettings;

class GlSceneRenderer {
public:
    explicit GlSceneRenderer(GlTextures& textures) : textures_(textures) {}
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

    struct Stats {
        int drawCalls = 0;
        int instances = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0, cbo = 0;
        GLsizei indexCount = 0;
    };
    GpuMesh* meshFor(const std::shared_ptr<const Mesh>& mesh);
    void release(GpuMesh& m);
    // One instanced draw of `count` instances from `first` in the buffer `instances`.
    void drawInstances(const GpuMesh& g, GLuint instances, size_t first, size_t count);
    void drawSky(const RenderList& list, const RenderSettings& settings);
    void drawLabels(const RenderList& list, const RenderSettings& settings, ImFont* font, GLuint fontTexture);
    void drawLabelTriangles(GLuint fontTexture, const float* data, size_t floats);
    void setCommonUniforms(GlProgram& p, const RenderList& list, const RenderSettings& settings);
    // Depth of the shadow casters near the focus as the sun sees them; false when none.
    bool drawShadowMap(const RenderList& list);
    void drawBlobs(const RenderList& list);
    void drawGlows(const RenderList& list);
    bool ensureShadowTarget(int size);
    bool ensureSceneTarget(int width, int height);
    void releaseTargets();

    GlTextures& textures_;
    // The main shader per kind of surface and shadow filter, built on first use; each takes
    // the frame's uniforms the first time it is used in a frame.
    static constexpr int kVariants = 6, kShadowModes = 3;
    GlProgram* mainProgram(int variant);
    void frameUniforms(GlProgram& p);
    std::unique_ptr<GlProgram> main_[kVariants][kShadowModes];
    uint64_t stamped_[kVariants][kShadowModes] = {};
    // The draw states a main shader is drawn with: opaque, blended, blended and drawn over
    // (decals), added (the glow halo).
    enum DrawState { kOpaqueState, kBlendState, kOverlayState, kAddState, kDrawStates };
    bool drawn_[kVariants][kShadowModes][kDrawStates] = {};
    bool labelsDrawn_ = false;
    std::shared_ptr<Mesh> warmMesh_;  // one triangle of a single point: no pixels
    GLuint warmVbo_ = 0;              // one instance of zeros
    int shadowMode_ = 0;              // 0 none, 1 one filtered tap, 2 four
    const RenderList* frameList_ = nullptr;
    const RenderSettings* frameSettings_ = nullptr;
    GlProgram skyProgram_, labelProgram_, shadowProgram_, blobProgram_, postProgram_;
    GLuint instanceVbo_ = 0, labelVao_ = 0, labelVbo_ = 0, skyVao_ = 0;
    GLuint shadowVbo_ = 0, quadVao_ = 0, quadVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
    GLuint target_ = 0;  // the framebuffer the scene draws into this frame
    int sceneW_ = 0, sceneH_ = 0;
    size_t shadowCapacity_ = 0;
    QualityFeatures features_ = qualityFeatures(RenderQuality::High);
    bool multisampled_ = false;
    float shadowMatrix_[16] = {};
    float shadowTexel_ = 0;
    size_t instanceCapacity_ = 0, labelCapacity_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> instanceData_, shadowData_;
    struct ShadowBatch {
        const DrawItem* head;
        size_t first, count;  // casters in shadowData_
    };
    std::vector<ShadowBatch> shadowBatches_;
    std::vector<float> labelData_;
    uint64_t frames_ = 0;
    Stats stats_;
};

}  // namespace skid

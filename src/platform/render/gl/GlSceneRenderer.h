#pragma once
// Draws a RenderList with OpenGL 3.3: a sky gradient, then the batches (one instanced draw
// each, every instance with its own matrix, colour, reflection tint and texture offset), then
// camera-facing 3D text. Owns the GPU copies of meshes; built by the window face once its
// context exists, and destroyed before the context.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"

struct ImFont;

namespace skid {

class Mesh;
class RenderList;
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
    // Draws into the current viewport. `font` and its atlas draw the 3D labels (may be null).
    void draw(const RenderList& list, const RenderSettings& settings, ImFont* font, GLuint fontTexture);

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
    void drawSky(const RenderList& list, const RenderSettings& settings);
    void drawLabels(const RenderList& list, const RenderSettings& settings, ImFont* font, GLuint fontTexture);
    void setCommonUniforms(GlProgram& p, const RenderList& list, const RenderSettings& settings);

    GlTextures& textures_;
    GlProgram mainProgram_, skyProgram_, labelProgram_;
    GLuint instanceVbo_ = 0, labelVao_ = 0, labelVbo_ = 0, skyVao_ = 0;
    size_t instanceCapacity_ = 0, labelCapacity_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> instanceData_;
    std::vector<float> labelData_;
    uint64_t frames_ = 0;
    Stats stats_;
};

}  // namespace skid

#pragma once
// The GPU copies of the meshes the scene draws, made on first use and made again when a mesh
// changes; copies of meshes that died are let go now and then. Owned by GlSceneRenderer and
// used by each of its passes, which draw through drawInstances.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl/GlApi.h"

namespace skid {

class Mesh;

// Each instance in an instance buffer: model 16, colour 4, reflection 4, uv offset and scale 4,
// paint 4 floats
// (metallic, clear coat, glow, paint mask).
constexpr int kInstanceFloats = 32;

// What a frame cost: draw calls, the instances they drew and their triangles.
struct GlDrawCounts {
    int drawCalls = 0;
    int instances = 0;
    int64_t triangles = 0;
};

class GlMeshCache {
public:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0, cbo = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
    // Lets go of the copies whose meshes died.
    void sweep();

    // One instanced draw of `count` instances from `first` in the buffer `instances`.
    static void drawInstances(const GpuMesh& g, GLuint instances, size_t first, size_t count,
                              GlDrawCounts& counts);

private:
    static void release(GpuMesh& m);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace skid

/*
 * Keeps one vertex array with its buffers per mesh address and draws runs of instances with it.
 * The lookup uploads a mesh when needed and records the per-vertex layout, while each draw points
 * the per-instance attributes at the buffer it is given, so one copy works with different instance
 * buffers. Entries hold only weak references, so the cache keeps no mesh alive.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <cstddef>

#include "platform/render/Mesh.h"

namespace skid {

GlMeshCache::~GlMeshCache() {
    // The GL functions are pointers; if they were never loaded there is nothing to call.
    if (!gl::DeleteBuffers) return;
    for (auto& [k, m] : meshes_) release(m);
}

void GlMeshCache::release(GpuMesh& m) {
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
    if (m.cbo) gl::DeleteBuffers(1, &m.cbo);
    // A zero vertex array is how get recognises an entry that needs uploading, and it makes a
    // second release harmless.
    m.vao = m.vbo = m.ibo = m.cbo = 0;
}

void GlMeshCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

GlMeshCache::GpuMesh* GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    // A new address gets an empty entry here, with vertex array 0, and falls through to the
    // upload. The pointer handed back stays good while the map grows, but not once sweep erases
    // the entry.
    GpuMesh& g = meshes_[mesh.get()];
    // Same address but another mesh (the old one died), or new vertices: upload again.
    if (g.vao && (g.owner.lock() != mesh || g.version != mesh->version)) release(g);
    if (g.vao) return &g;
    g.owner = mesh;
    g.version = mesh->version;
    g.indexCount = GLsizei(mesh->indices.size());
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // These advance once per instance, not per vertex. Their pointers are left unset until
    // drawInstances; 10 is missing because it is the per-vertex colour.
    for (GLuint loc : {3, 4, 5, 6, 7, 8, 9, 11}) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribDivisor(loc, 1);
    }
    // Colours count only when there is one per vertex, else the draw would read past their end.
    // Without them attribute 10 stays disabled and the shader reads the context's constant value.
    if (!mesh->colors.empty() && mesh->colors.size() == mesh->vertices.size()) {
        gl::GenBuffers(1, &g.cbo);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.cbo);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->colors.size() * sizeof(Color)), mesh->colors.data(),
                       GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(10);
        gl::VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
    }
    // The vertex array records this binding, so it has to happen while the array is bound.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    gl::BindVertexArray(0);
    return &g;
}

void GlMeshCache::drawInstances(const GpuMesh& g, GLuint instances, size_t first, size_t count,
                                GlDrawCounts& counts) {
    // Each instance is kInstanceFloats floats: seven vec4 attributes from 3 on, and one at 11.
    const GLsizei stride = kInstanceFloats * sizeof(float);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instances);
    // The start is put into the attribute pointers, as the draw call takes no first instance. With
    // first = 3 and 128 bytes each, the base is 384 and the second attribute starts at 400.
    const size_t base = first * size_t(stride);
    for (GLuint k = 0; k < 8; ++k)
        gl::VertexAttribPointer(k < 7 ? 3 + k : 11, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(base + size_t(k) * 4 * sizeof(float)));
    gl::DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++counts.drawCalls;
    counts.triangles += int64_t(g.indexCount / 3) * int64_t(count);
}

}  // namespace skid

/*
 * Draws ellipses with one shader program and a square of four corners. After init() has succeeded,
 * begin() binds both and sets the camera, and each draw() then sends only a matrix and a colour,
 * so nothing else may be bound between them. Blending and depth state are left to the caller.
 */
#include "platform/render/gl/GlEllipses.h"

#include "platform/core/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShaders.h"

namespace skid {

GlEllipses::~GlEllipses() {
    // The GL calls are function pointers; while they are null there is no way to delete.
    if (!gl::DeleteBuffers) return;
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool GlEllipses::init(std::string& error) {
    if (!program_.build(shaders::kBlobVert, shaders::kBlobFrag, error)) return false;
    // The unit square, as a strip.
    const float quad[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    // Two floats a corner; the square's y runs along the world's z once the shader places it on
    // the ground.
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
    return true;
}

void GlEllipses::begin(const Mat4& viewProjection) {
    program_.use();
    gl::UniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, viewProjection.m);
    gl::BindVertexArray(vao_);
}

void GlEllipses::draw(const Mat4& model, const Color& color, GlDrawCounts& counts) {
    gl::UniformMatrix4fv(program_.uniform("uModel"), 1, GL_FALSE, model.m);
    gl::Uniform4f(program_.uniform("uColor"), color.r, color.g, color.b, color.a);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++counts.drawCalls;
    counts.triangles += 2;
}

}  // namespace skid

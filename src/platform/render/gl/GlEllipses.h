#pragma once
// Soft ellipses on the unit square (-0.5..0.5 on x and z), placed by a model matrix: dark for
// a blob shadow, the light's colour for a glow's pool. One program and one quad, owned by
// GlSceneRenderer and shared by the shadow and glow passes.
#include <string>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"

namespace skid {

struct Color;
struct GlDrawCounts;
struct Mat4;

class GlEllipses {
public:
    GlEllipses() = default;
    ~GlEllipses();
    GlEllipses(const GlEllipses&) = delete;
    GlEllipses& operator=(const GlEllipses&) = delete;

    bool init(std::string& error);
    // Binds the program and the quad for draws seen through `viewProjection`.
    void begin(const Mat4& viewProjection);
    void draw(const Mat4& model, const Color& color, GlDrawCounts& counts);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace skid

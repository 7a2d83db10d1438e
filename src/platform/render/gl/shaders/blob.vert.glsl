#version 330 core
// A soft ellipse on the unit square: dark for a blob shadow, the light's colour for a glow.
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vAt;
void main() {
    vAt = aCorner * 2.0;
    gl_Position = uViewProj * (uModel * vec4(aCorner.x, 0.0, aCorner.y, 1.0));
}

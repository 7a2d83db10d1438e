#pragma once
// A 4x4 matrix in column-major order (as OpenGL takes it), for world, view and projection.
// The world is left-handed like the rest of the engine: x right, y up, z forward.
#include "platform/core/Math.h"

namespace skid {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    // Perspective for a camera looking along +z; depth maps near..far to -1..1.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;  // with the perspective divide
    Vec3 transformDirection(Vec3 d) const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    // The largest scale along any axis (the length of the longest basis column).
    float maxScale() const;
    // The general inverse; the identity when the matrix cannot be inverted.
    Mat4 inverse() const;
};

}  // namespace skid

/*
 * Converts between Euler angles and quaternions, turns HSV into RGB and blends rotations.
 * Quat::euler and toEuler must keep the same axis order, since the second undoes the first. Angles
 * leave toEuler through wrapDegrees.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace skid {
namespace {

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign of its input, so -90 becomes 270 here.
    if (d < 0) d += 360.0f;
    // A tiny negative angle can round up to exactly 360 above; snapping to 0 keeps the result
    // below 360.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

Quat Quat::euler(Vec3 d) {
    // Yaw (Y) * pitch (X) * roll (Z): roll applied first.
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::toEuler() const {
    // Inverse of euler() above.
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    // With pitch near 90 or -90, yaw and roll turn about the same axis, so the whole turn goes
    // into yaw and roll is 0. This also keeps asin from a sine rounded past 1.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        float ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) / kRadiansPerDegree;
        return {wrapDegrees(ex), wrapDegrees(-ey), 0.0f};
    }
    ex = std::asin(sinX) / kRadiansPerDegree;
    float ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) / kRadiansPerDegree;
    float ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) / kRadiansPerDegree;
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Color Color::hsv(float hue, float saturation, float value, float alpha) {
    float h = hue - std::floor(hue), s = std::clamp(saturation, 0.0f, 1.0f),
          v = std::clamp(value, 0.0f, 1.0f);
    float x = h * 6.0f;
    // A tiny negative hue can round h to 1, making x 6; the cap keeps it in sector 5, where f = 1
    // gives red.
    int sector = std::min(5, int(x));
    float f = x - float(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Quat slerp(Quat a, Quat b, float t) {
    float d = a.dot(b);
    // A quaternion and its negation are the same rotation, so flipping b takes the shorter way
    // round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-equal rotations make sin(th) almost 0, so they are blended linearly instead of dividing
    // by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace skid

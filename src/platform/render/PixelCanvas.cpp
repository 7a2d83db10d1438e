/*
 * Blends shapes into a premultiplied float image, converts it to 8-bit straight alpha, and
 * supplies the longer distance functions that paint takes its coverage from.
 */
#include "platform/render/PixelCanvas.h"

namespace skid {

// The source has straight alpha, the destination premultiplied: red at alpha 0.5 over clear stores
// 0.5 in both r and a, and pixels() divides it back to full red.
void PixelCanvas::over(Color& dst, Color src, float cover) {
    float a = std::clamp(src.a * cover, 0.0f, 1.0f);
    dst.r = src.r * a + dst.r * (1 - a);
    dst.g = src.g * a + dst.g * (1 - a);
    dst.b = src.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
}

Pixels PixelCanvas::pixels() const {
    Pixels out(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Color& c = px_[i];
        // Straight alpha out: the renderer and ImGui blend with it.
        float inv = c.a > 1e-6f ? 1.0f / c.a : 0.0f;
        auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        out.rgba[i * 4 + 0] = byte(c.r * inv);
        out.rgba[i * 4 + 1] = byte(c.g * inv);
        out.rgba[i * 4 + 2] = byte(c.b * inv);
        out.rgba[i * 4 + 3] = byte(c.a);
    }
    return out;
}

float PixelCanvas::box(Vec2 p, Vec2 c, Vec2 half, float radius) {
    float qx = std::fabs(p.x - c.x) - half.x + radius, qy = std::fabs(p.y - c.y) - half.y + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root measures outside the corners, the min term inside. With half size 4x2 and radius 1,
    // the centre gives -1 - 1 = -2.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float PixelCanvas::segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = ba.x * ba.x + ba.y * ba.y;
    // With both ends equal, h stays 0 and the shape is a disc around a.
    float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length() - halfWidth;
}

float PixelCanvas::polygon(Vec2 p, const std::vector<Vec2>& v) {
    // Too few corners: a huge distance, so nothing is painted.
    if (v.size() < 3) return 1e9f;
    float d = (p - v[0]).x * (p - v[0]).x + (p - v[0]).y * (p - v[0]).y;
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float len2 = e.x * e.x + e.y * e.y;
        float h = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        Vec2 b = w - e * h;
        d = std::min(d, b.x * b.x + b.y * b.y);
        // Counting one end of the edge but not the other makes a shared corner count once; each
        // crossing flips the sign.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace skid

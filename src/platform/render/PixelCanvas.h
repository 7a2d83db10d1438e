#pragma once
// Draws anti-aliased shapes into an RGBA image from signed distance functions (negative
// inside, in pixels), layer over layer. The procedural textures and icons are made with it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Pixels.h"

namespace skid {

class PixelCanvas {
public:
    PixelCanvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), Color::clear()) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints colour(p) where sdf(p) <= 0, blended over what is there; the edge is smoothed
    // over about one pixel.
    template <class Sdf, class Shade>
    void paint(Sdf sdf, Shade colour) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                float d = sdf(p);
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                over(px_[size_t(y) * size_t(w_) + size_t(x)], colour(p), cover);
            }
    }
    template <class Sdf>
    void fill(Sdf sdf, Color c) {
        paint(sdf, [c](Vec2) { return c; });
    }
    // As paint, but only looks at the pixels of `bounds` (for many small shapes on a big image).
    template <class Sdf, class Shade>
    void paintIn(Rect bounds, Sdf sdf, Shade colour) {
        int x0 = std::max(0, int(bounds.x) - 1), y0 = std::max(0, int(bounds.y) - 1);
        int x1 = std::min(w_, int(bounds.x + bounds.w) + 2), y1 = std::min(h_, int(bounds.y + bounds.h) + 2);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                if (cover > 0) over(px_[size_t(y) * size_t(w_) + size_t(x)], colour(p), cover);
            }
    }
    // A vertical gradient from `top` at y0 to `bottom` at y1.
    static Color vertical(Vec2 p, float y0, float y1, Color top, Color bottom) {
        float t = std::clamp((p.y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
        return lerp(top, bottom, t);
    }

    // Pixel by pixel, for noise and patterns: fn(x, y) gives the colour to lay over.
    template <class Fn>
    void each(Fn fn) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) over(px_[size_t(y) * size_t(w_) + size_t(x)], fn(x, y), 1.0f);
    }

    Pixels pixels() const;

    // --- distance functions ---
    static float circle(Vec2 p, Vec2 c, float r) { return (p - c).length() - r; }
    static float ring(Vec2 p, Vec2 c, float r, float halfWidth) {
        return std::fabs((p - c).length() - r) - halfWidth;
    }
    static float box(Vec2 p, Vec2 c, Vec2 half, float radius);
    static float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
    // A convex or concave polygon given in order.
    static float polygon(Vec2 p, const std::vector<Vec2>& pts);

private:
    static void over(Color& dst, Color src, float cover);
    int w_, h_;
    std::vector<Color> px_;  // premultiplied alpha
};

}  // namespace skid

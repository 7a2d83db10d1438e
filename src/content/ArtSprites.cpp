// The UI's pictures: the splash behind the game's name, the backdrop of the menus, and the
// mode cards' art. Drawn once on first use; shown with a white Image colour.
#include <cmath>
#include <cstdint>

#include "content/Textures.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/TextureLibrary.h"

namespace skid {
namespace {

using PC = PixelCanvas;

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float rnd(uint32_t x, uint32_t y, uint32_t seed) {
    return float(hash(x, y, seed) & 0xffff) / 65535.0f;
}

// A road running from the bottom of the picture to a vanishing point, with edge and centre
// lines; x of its centre and half width at a given row.
struct Perspective {
    float horizon, bottom, vanishX, halfAtBottom;
    float t(float y) const { return std::clamp((y - horizon) / (bottom - horizon), 0.0f, 1.0f); }
    float half(float y) const { return halfAtBottom * t(y); }
};

void road(PC& c, const Perspective& p, Color asphalt, Color edge, Color dash, float glow) {
    c.each([&](int x, int y) {
        float fy = float(y) + 0.5f;
        if (fy < p.horizon) return Color::clear();
        float h = p.half(fy), dx = std::fabs(float(x) + 0.5f - p.vanishX);
        float t = p.t(fy);
        if (h <= 0) return Color::clear();
        float line = std::max(1.0f, 6 * t);
        if (dx > h + line * 2) {
            // The glow of the edge lines on the ground beside the road.
            float g = std::exp(-(dx - h) / (30 * t + 1)) * glow * t;
            return Color{edge.r, edge.g, edge.b, std::clamp(g, 0.0f, 1.0f)};
        }
        if (dx > h - line) return edge;
        // Dashes come closer together towards the horizon: equal steps in 1 / distance.
        float depth = 1.0f / std::max(t, 0.02f);
        bool on = std::fmod(depth * 2.0f, 2.0f) < 1.0f;
        if (on && dx < line * 0.6f) return dash;
        return lerp(asphalt, Color{asphalt.r * 1.4f, asphalt.g * 1.4f, asphalt.b * 1.4f, 1}, t * 0.5f);
    });
}

// Night over a city, a glowing road to the horizon; the sky above the middle stays calm
// for the title.
Pixels splash() {
    const int W = 1280, H = 720;
    const float horizon = 470;
    PC c(W, H);
    c.each([&](int x, int y) {
        float fy = float(y);
        if (fy < horizon) {
            float t = fy / horizon;
            Color sky = lerp(Color::hex(0x070b1d), Color::hex(0x3a1a5c), t * t);
            // Stars in the upper sky.
            if (fy < 300 && rnd(uint32_t(x), uint32_t(y), 1) > 0.9985f) sky = lerp(sky, Color::white(), 0.7f);
            return sky;
        }
        return lerp(Color::hex(0x120c26), Color::hex(0x05040c), (fy - horizon) / float(H - horizon));
    });
    // The glow where the road meets the sky.
    c.each([&](int x, int y) {
        float dx = (float(x) - 640) / 620, dy = (float(y) - horizon) / 170;
        float g = std::exp(-(dx * dx + dy * dy) * 2.2f);
        return Color{1.0f, 0.45f, 0.18f, 0.55f * g};
    });
    // Skyline: blocks of different heights with lit windows.
    c.each([&](int x, int y) {
        uint32_t block = uint32_t(x) / 46;
        float height = 50 + 150 * rnd(block, 0, 7) * (0.4f + 0.6f * std::fabs(float(x) - 640) / 640);
        float top = horizon - height;
        if (float(y) < top || float(y) >= horizon) return Color::clear();
        bool gap = (x % 46) < 4;
        if (gap) return Color::clear();
        Color wall = Color::hex(0x150f2e);
        bool window = (x % 46) % 9 > 4 && y % 14 > 7 && rnd(uint32_t(x) / 9, uint32_t(y) / 14, 3) > 0.62f;
        if (window) return Color{1.0f, 0.78f, 0.42f, 0.85f};
        return wall;
    });
    road(c, {horizon, float(H), 640, 470}, Color::hex(0x15142a), Color::hex(0xff8a1f), Color::hex(0xffd36a),
         0.9f);
    // Light trails along the road.
    for (int i = 0; i < 2; ++i) {
        float side = i ? 1.0f : -1.0f;
        c.fill(
            [&](Vec2 p) {
                return PC::segment(p, {640 + side * 40, horizon + 4}, {640 + side * 560, float(H) + 20},
                                   3.0f);
            },
            Color{0.3f, 0.85f, 1.0f, 0.35f});
    }
    return c.pixels();
}

// The menus' backdrop: dark blue with speed bands, a grid floor and a warm glow.
Pixels backdrop() {
    const int W = 1280, H = 720;
    PC c(W, H);
    c.each([&](int x, int y) {
        float t = float(y) / H;
        Color base = lerp(Color::hex(0x0f1530), Color::hex(0x1b2246), t);
        // Diagonal speed bands.
        float band = std::fmod(float(x) * 0.5f + float(y), 180.0f);
        if (band < 60) base = lerp(base, Color::white(), 0.035f);
        // Vignette.
        float dx = (float(x) - 640) / 640, dy = (float(y) - 360) / 360;
        float v = std::clamp(1.0f - 0.35f * (dx * dx + dy * dy), 0.0f, 1.0f);
        return Color{base.r * v, base.g * v, base.b * v, 1};
    });
    const float horizon = 540, floor = H - horizon;
    c.each([&](int x, int y) {
        float t = (float(y) + 0.5f - horizon) / floor;
        if (t < 0.04f) return Color::clear();
        // Rows at whole steps of depth and columns running to the vanishing point, each line
        // about a pixel wide wherever it is.
        float depth = 4 / t, rowFrac = depth - std::floor(depth);
        float rowPixels = t < 0.12f ? 9.0f : std::min(rowFrac, 1 - rowFrac) * t * t * floor / 4;
        float u = (float(x) + 0.5f - 640) / (t * 120), colFrac = u - std::floor(u);
        float colPixels = std::min(colFrac, 1 - colFrac) * t * 120;
        float line =
            std::max(std::clamp(1.2f - rowPixels, 0.0f, 1.0f), std::clamp(1.0f - colPixels, 0.0f, 1.0f));
        return Color{0.18f, 0.5f, 0.98f, line * (0.25f * t + 0.04f)};
    });
    c.each([&](int x, int y) {
        float dx = (float(x) - 640) / 700, dy = (float(y) - 760) / 300;
        return Color{1.0f, 0.5f, 0.15f, 0.25f * std::exp(-(dx * dx + dy * dy) * 2.5f)};
    });
    return c.pixels();
}

// Rounds a card picture's corners.
template <class Fn>
Pixels card(int W, int H, Fn draw) {
    PC c(W, H);
    draw(c);
    Pixels p = c.pixels();
    const float r = 24;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float d =
                PC::box({float(x) + 0.5f, float(y) + 0.5f}, {W * 0.5f, H * 0.5f}, {W * 0.5f, H * 0.5f}, r);
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* px = p.at(x, y);
            px[3] = uint8_t(std::lround(px[3] * cover));
        }
    return p;
}

// Free roam: a road winding through green hills under a bright sky.
Pixels roadCard() {
    const int W = 400, H = 300;
    return card(W, H, [](PC& c) {
        const float horizon = 120;
        c.each([&](int, int y) {
            float t = float(y) / horizon;
            return y < horizon ? lerp(Color::hex(0x4aa8ff), Color::hex(0xcfeaff), t) : Color::hex(0x3f9b45);
        });
        c.fill([](Vec2 p) { return PC::circle(p, {300, 60}, 26); }, Color::hex(0xfff1a8));
        c.each([&](int x, int y) {
            float far = horizon - 22 - 18 * std::sin(float(x) * 0.02f) - 10 * std::sin(float(x) * 0.05f + 1);
            float near = horizon + 10 - 12 * std::sin(float(x) * 0.013f + 2);
            if (float(y) >= far && float(y) < horizon) return Color::hex(0x6cc36a);
            if (float(y) >= near && float(y) < horizon + 40) return Color::hex(0x4fae4e);
            return Color::clear();
        });
        // The winding road: its centre swings as it nears the horizon.
        c.each([&](int x, int y) {
            float fy = float(y);
            if (fy < horizon) return Color::clear();
            float t = (fy - horizon) / (H - horizon);
            float centre = 200 + 90 * std::sin((1 - t) * 3.2f) * (1 - t * 0.6f);
            float half = 8 + 120 * t;
            float dx = std::fabs(float(x) - centre);
            if (dx > half) return Color::clear();
            if (dx > half - 3 - 4 * t) return Color::hex(0xf4f4f4);
            float depth = 1.0f / std::max(t, 0.03f);
            if (dx < 2 + 3 * t && std::fmod(depth * 3, 2.0f) < 1) return Color::hex(0xffd33d);
            return Color::hex(0x4a4e57);
        });
    });
}

// Traffic: three cars ahead on a dusk road, seen from behind.
Pixels trafficCard() {
    const int W = 400, H = 300;
    return card(W, H, [](PC& c) {
        const float horizon = 110;
        c.each([&](int, int y) {
            float t = float(y) / horizon;
            return y < horizon ? lerp(Color::hex(0x2b3a78), Color::hex(0xff9a5a), t) : Color::hex(0x2a2f3d);
        });
        road(c, {horizon, float(H), 200, 190}, Color::hex(0x3a3f4b), Color::hex(0xf4f4f4),
             Color::hex(0xffd33d), 0);
        struct Car {
            float x, y, s;
            Color body;
        };
        const Car cars[] = {{150, 150, 0.45f, Color::hex(0x2d7ff9)},
                            {255, 180, 0.65f, Color::hex(0xffc93c)},
                            {140, 235, 1.0f, Color::hex(0xe5484d)}};
        for (const Car& k : cars) {
            float w = 120 * k.s, h = 62 * k.s;
            Rect area{k.x - w, k.y - h * 1.4f, w * 2, h * 2.6f};
            Vec2 centre{k.x, k.y};
            c.paintIn(
                area,
                [&](Vec2 p) {
                    return PC::box(p, centre + Vec2{0, h * 0.55f}, {w * 0.5f, h * 0.12f}, 2);
                },
                [](Vec2) {
                    return Color{0, 0, 0, 0.45f};
                });
            c.paintIn(
                area,
                [&](Vec2 p) {
                    return PC::box(p, centre, {w * 0.5f, h * 0.5f}, 10 * k.s);
                },
                [&](Vec2) { return k.body; });
            c.paintIn(
                area,
                [&](Vec2 p) {
                    return PC::box(p, centre - Vec2{0, h * 0.62f}, {w * 0.36f, h * 0.3f}, 8 * k.s);
                },
                [&](Vec2) {
                    return Color{k.body.r * 0.8f, k.body.g * 0.8f, k.body.b * 0.8f, 1};
                });
            c.paintIn(
                area,
                [&](Vec2 p) {
                    return PC::box(p, centre - Vec2{0, h * 0.6f}, {w * 0.3f, h * 0.2f}, 5 * k.s);
                },
                [](Vec2) { return Color::hex(0x1c2a3c); });
            for (float side : {-1.0f, 1.0f})
                c.paintIn(
                    area,
                    [&](Vec2 p) {
                        return PC::box(p, centre + Vec2{side * w * 0.36f, -h * 0.12f}, {w * 0.1f, h * 0.1f},
                                       3);
                    },
                    [](Vec2) { return Color::hex(0xff3030); });
        }
    });
}

}  // namespace

void addArtSprites(TextureLibrary& lib) {
    lib.add("splash", splash);
    lib.add("backdrop", backdrop);
    lib.add("road", roadCard);
    lib.add("traffic", trafficCard);
}

}  // namespace skid

// Tileable surface textures for materials.
#include <cmath>
#include <cstdint>

#include "content/Textures.h"
#include "platform/core/Noise.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/TextureLibrary.h"

namespace skid {
namespace {

constexpr int kSize = 256;

// Four octaves of value noise, each tiling across the texture's edges.
float fractal(float x, float y, uint32_t seed) {
    float v = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o) {
        int cells = 8 << o;
        v += amp *
             valueNoise(x * float(cells) / kSize, y * float(cells) / kSize, cells, cells, seed + uint32_t(o));
        amp *= 0.5f;
    }
    return v;
}

Pixels noisy(Color dark, Color light, uint32_t seed) {
    PixelCanvas c(kSize, kSize);
    c.each([&](int x, int y) { return lerp(dark, light, fractal(float(x), float(y), seed)); });
    return c.pixels();
}

Pixels checker() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        bool odd = ((x / (kSize / 2)) + (y / (kSize / 2))) % 2;
        return odd ? Color::hex(0x5a6470) : Color::hex(0xd8dde3);
    });
    return c.pixels();
}

// Worn asphalt: grit, darker patches of newer tar, paler worn stretches and thin cracks.
Pixels asphalt() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        float fx = float(x), fy = float(y);
        float base = fractal(fx, fy, 7);
        float broad = valueNoise(fx * 4 / kSize, fy * 4 / kSize, 4, 4, 91);
        float v = 0.40f + 0.16f * base + 0.08f * (latticeHash(x, y, 5) - 0.5f);
        if (broad > 0.68f) v -= 0.09f * std::min(1.0f, (broad - 0.68f) * 12);  // a patch
        if (broad < 0.25f) v += 0.06f * std::min(1.0f, (0.25f - broad) * 10);  // worn pale
        float crack = std::fabs(fractal(fx, fy, 131) - 0.5f);
        if (crack < 0.004f) v -= 0.07f;
        if (latticeHash(x, y, 9) > 0.985f) v += 0.12f;  // a pale stone in the mix
        v = std::clamp(v, 0.0f, 1.0f);
        return Color{v, v * 1.01f, v * 1.04f, 1};
    });
    return c.pixels();
}

// Bare soil: brown with pebbles and darker damp hollows, for worn verges and tracks.
Pixels dirt() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        float n = fractal(float(x), float(y), 61);
        float v = 0.55f + 0.3f * n + 0.1f * (latticeHash(x, y, 3) - 0.5f);
        if (latticeHash(x, y, 17) > 0.97f) v += 0.2f;
        return Color{v * 0.86f, v * 0.72f, v * 0.55f, 1};
    });
    return c.pixels();
}

// Asphalt with white edge lines and a dashed yellow centre line, running along v.
Pixels road() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        return lerp(Color::hex(0x2e3136), Color::hex(0x474b51), fractal(float(x), float(y), 3));
    });
    c.fill([](Vec2 p) { return std::fabs(p.x - 14) - 4; }, Color::hex(0xeeeeee));
    c.fill([](Vec2 p) { return std::fabs(p.x - (kSize - 14)) - 4; }, Color::hex(0xeeeeee));
    c.fill([](Vec2 p) { return std::max(std::fabs(p.x - kSize / 2.0f) - 3.5f, std::fabs(p.y - 64) - 40); },
           Color::hex(0xf2c230));
    c.fill([](Vec2 p) { return std::max(std::fabs(p.x - kSize / 2.0f) - 3.5f, std::fabs(p.y - 192) - 40); },
           Color::hex(0xf2c230));
    return c.pixels();
}

// Grass: lush and dry patches, darker clumps and the odd worn bare spot.
Pixels grass() {
    PixelCanvas c(kSize, kSize);
    const Color lush = Color::hex(0x4c8a34), dry = Color::hex(0x8fa04a), dark = Color::hex(0x2f5f24),
                soil = Color::hex(0x8a7450);
    c.each([&](int x, int y) {
        float fx = float(x), fy = float(y);
        float n = fractal(fx, fy, 11);
        float broad = valueNoise(fx * 4 / kSize, fy * 4 / kSize, 4, 4, 37);
        Color col = lerp(lush, dry, std::clamp((broad - 0.35f) * 1.8f, 0.0f, 1.0f));
        col = lerp(col, dark, std::clamp((0.45f - n) * 2.5f, 0.0f, 0.8f));
        float blade = latticeHash(x, y, 23);
        col = lerp(col, Color::white(), blade > 0.93f ? 0.12f : 0.0f);
        if (broad > 0.8f && n > 0.55f) col = lerp(col, soil, std::min(1.0f, (broad - 0.8f) * 10));
        return col;
    });
    return c.pixels();
}

Pixels concrete() {
    return noisy(Color::hex(0x9a9d9f), Color::hex(0xc4c6c8), 19);
}
Pixels sand() {
    return noisy(Color::hex(0xc9ad7a), Color::hex(0xe6d3a4), 23);
}

Pixels stripes() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) { return ((x + y) / 32) % 2 ? Color::hex(0xf2c230) : Color::hex(0x202020); });
    return c.pixels();
}

// Kerb stones: red and white blocks.
Pixels kerb() {
    PixelCanvas c(kSize, kSize);
    c.each([](int, int y) { return (y / (kSize / 4)) % 2 ? Color::hex(0xd83a2e) : Color::hex(0xf4f4f4); });
    return c.pixels();
}

// Light greys that a material's colour tints: one bay of a building's front with its window,
// a container's or shed's ribbed sheet, and wooden planks.
Pixels facade() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        bool window = x > 48 && x < 208 && y > 64 && y < 200;
        bool frame = x > 40 && x < 216 && y > 56 && y < 208;
        float n = fractal(float(x), float(y), 41) * 0.08f;
        if (window) {
            float sheen = 0.30f + 0.18f * float(y - 64) / 136.0f;
            return Color{sheen * 0.85f, sheen * 0.95f, sheen * 1.1f, 1};
        }
        float v = (frame ? 0.62f : 0.92f) - n;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

// The same bay at night: a dark wall and a lit window, warm light behind a blind.
Pixels facadeNight() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        bool window = x > 48 && x < 208 && y > 64 && y < 200;
        bool frame = x > 40 && x < 216 && y > 56 && y < 208;
        float n = fractal(float(x), float(y), 41) * 0.05f;
        if (window) {
            float glow = 1.0f - 0.25f * float(y - 64) / 136.0f - n;
            bool slat = (y - 64) % 34 < 3;
            return slat ? Color{0.55f, 0.42f, 0.2f, 1} : Color{glow, glow * 0.86f, glow * 0.55f, 1};
        }
        float v = (frame ? 0.12f : 0.2f) - n;
        return Color{v, v, v * 1.1f, 1};
    });
    return c.pixels();
}

// Facades of two by two bays (the materials tile them every 6.4 m): each kind a different grid
// of windows. At night the same walls go dark and most windows light up, each its own way.
struct Bays {
    static constexpr int kBay = kSize / 2;
    // Which window (0..3) a pixel is in, and where inside its bay.
    static int index(int x, int y) { return (y / kBay) * 2 + x / kBay; }
};

Color litWindow(int window, uint32_t seed, float fy) {
    float pick = latticeHash(window, int(seed), 7);
    if (pick < 0.3f) return Color{0.06f, 0.07f, 0.1f, 1};  // nobody home
    Color warm{1.0f, 0.82f, 0.5f, 1}, cool{0.78f, 0.86f, 1.0f, 1};
    Color c = pick < 0.8f ? warm : cool;
    float glow = 0.85f - 0.25f * fy;
    return {c.r * glow, c.g * glow, c.b * glow, 1};
}

// An office block: ribbons of glass between bands of pale concrete.
Pixels facadeOffice(bool night) {
    PixelCanvas c(kSize, kSize);
    c.each([night](int x, int y) {
        int by = y % Bays::kBay;
        bool glass = by > 30 && by < 104;
        bool mullion = x % 32 < 3;
        float n = fractal(float(x), float(y), 43) * 0.06f;
        if (glass && !mullion) {
            float fy = float(by - 30) / 74.0f;
            if (night) return litWindow((y / Bays::kBay) * 8 + x / 32, 3, fy);
            float v = 0.34f + 0.3f * (1 - fy) - n;
            return Color{v * 0.8f, v * 0.92f, v * 1.08f, 1};
        }
        float v = (glass ? 0.5f : 0.9f) - n;
        if (night) v *= 0.22f;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

// A tower of glass: a curtain wall of panes, each a slightly different tint.
Pixels facadeTower(bool night) {
    PixelCanvas c(kSize, kSize);
    c.each([night](int x, int y) {
        bool frame = x % 64 < 4 || y % 64 < 4;
        if (frame) {
            float v = night ? 0.12f : 0.75f;
            return Color{v, v, v * 1.05f, 1};
        }
        int pane = (y / 64) * 4 + x / 64;
        float fy = float(y % 64) / 64.0f;
        if (night) return litWindow(pane, 11, fy);
        float tint = 0.06f * latticeHash(pane, 0, 29);
        float v = 0.42f + 0.28f * (1 - fy) + tint;
        return Color{v * 0.72f, v * 0.86f, v * 1.0f, 1};
    });
    return c.pixels();
}

// Brick: courses of bricks with two tall windows a bay, stone lintels over them (v runs up).
Pixels facadeBrick(bool night) {
    PixelCanvas c(kSize, kSize);
    c.each([night](int x, int y) {
        int bx = x % Bays::kBay, by = y % Bays::kBay;
        bool window = (std::abs(bx - 36) < 16 || std::abs(bx - 92) < 16) && by > 34 && by < 104;
        bool lintel = (std::abs(bx - 36) < 19 || std::abs(bx - 92) < 19) && by >= 104 && by < 110;
        if (window) {
            float fy = float(by - 34) / 70.0f;
            if (night) return litWindow(Bays::index(x, y) * 2 + (bx > 64), 5, fy);
            float v = 0.28f + 0.2f * (1 - fy);
            return Color{v * 0.85f, v * 0.93f, v * 1.05f, 1};
        }
        if (lintel) return night ? Color{0.16f, 0.15f, 0.14f, 1} : Color{0.88f, 0.85f, 0.8f, 1};
        int row = y / 8;
        bool mortar = y % 8 == 0 || (x + (row % 2) * 12) % 24 == 0;
        float v =
            mortar ? 0.82f
                   : 0.62f + 0.22f * latticeHash(x / 24, row, 13) - fractal(float(x), float(y), 47) * 0.08f;
        if (night) v *= 0.2f;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

// Shop fronts: a sign band, big windows and a door, under the floors above.
Pixels facadeShops(bool night) {
    PixelCanvas c(kSize, kSize);
    c.each([night](int x, int y) {
        int bx = x % Bays::kBay;
        // Laid once per 6.4 m across and once up the ground floor: the sign band on top.
        float fy = 1.0f - (float(y) + 0.5f) / float(kSize);  // from the top of the band (v runs up)
        bool sign = fy < 0.2f;
        bool door = bx > 90 && bx < 118 && fy > 0.3f;
        bool window = !door && bx > 8 && bx < 84 && fy > 0.3f && fy < 0.96f;
        bool frame = !sign && !window && !door;
        if (sign) {
            float v = night ? 1.0f : 0.95f;
            bool letter = fy > 0.06f && fy < 0.14f && (x / 6) % 3 != 0 && bx > 16 && bx < 110;
            if (letter) return night ? Color{0.25f, 0.2f, 0.15f, 1} : Color{0.2f, 0.2f, 0.22f, 1};
            return Color{v, v, v, 1};
        }
        if (window || door) {
            float g = fy - 0.3f;
            if (night) return Color{1.0f - 0.3f * g, 0.9f - 0.3f * g, 0.7f - 0.3f * g, 1};
            float v = 0.3f + 0.25f * (1 - g);
            return Color{v * 0.8f, v * 0.9f, v, 1};
        }
        (void)frame;
        float v = night ? 0.12f : 0.35f;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

// Rippled water: broad swells and bright flecks where the sky catches the crests.
Pixels water() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        float fx = float(x), fy = float(y);
        float swell = fractal(fx, fy * 2, 71);
        float ridge = 1 - std::fabs(fractal(fx * 2, fy, 73) - 0.5f) * 2;
        float v = 0.55f + 0.25f * swell + (ridge > 0.94f ? 0.35f * (ridge - 0.94f) / 0.06f : 0.0f);
        return Color{v * 0.9f, v * 0.97f, v, 1};
    });
    return c.pixels();
}

// A pool of light on the ground, brightest under the lamp and fading to nothing at its rim.
Pixels lightPool() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
        float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        float a = (1 - r * r) * (1 - r * r);
        return Color{1, 1, 1, a};
    });
    return c.pixels();
}

// Headlights' throw on the road: a wedge widening away from the car, fading with distance.
Pixels headlightThrow() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        float along = (float(y) + 0.5f) / kSize;           // 0 at the bumper, 1 far ahead
        float across = (float(x) + 0.5f) / kSize * 2 - 1;  // -1..1
        float half = 0.25f + 0.75f * along;
        float side = std::clamp(1 - std::fabs(across) / half, 0.0f, 1.0f);
        float a = side * std::clamp(along * 10, 0.0f, 1.0f) * (1 - along) * 1.2f;
        return Color{1, 1, 1, std::min(1.0f, a)};
    });
    return c.pixels();
}

Pixels ribbed() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        float rib = 0.78f + 0.2f * std::cos(float(x) * 6.2831853f / 32.0f);
        float v = rib - fractal(float(x), float(y), 57) * 0.1f;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

Pixels planks() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        bool seam = (y % 64) < 3 || x < 3 || x > kSize - 4;
        float grain = fractal(float(x) * 0.25f, float(y) * 3.0f, 77) * 0.25f;
        float v = seam ? 0.45f : 0.85f - grain;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

Pixels white() {
    Pixels p(4, 4);
    for (auto& b : p.rgba) b = 255;
    return p;
}

}  // namespace

void addSurfaceTextures(TextureLibrary& lib) {
    lib.add("checker", checker);
    lib.add("asphalt", asphalt);
    lib.add("lanes", road);
    lib.add("grass", grass);
    lib.add("concrete", concrete);
    lib.add("sand", sand);
    lib.add("stripes", stripes);
    lib.add("kerb", kerb);
    lib.add("white", white);
    lib.add("facade", facade);
    lib.add("facade_night", facadeNight);
    lib.add("ribbed", ribbed);
    lib.add("planks", planks);
    lib.add("dirt", dirt);
    lib.add("facade_office", [] { return facadeOffice(false); });
    lib.add("facade_office_night", [] { return facadeOffice(true); });
    lib.add("facade_tower", [] { return facadeTower(false); });
    lib.add("facade_tower_night", [] { return facadeTower(true); });
    lib.add("facade_brick", [] { return facadeBrick(false); });
    lib.add("facade_brick_night", [] { return facadeBrick(true); });
    lib.add("facade_shops", [] { return facadeShops(false); });
    lib.add("facade_shops_night", [] { return facadeShops(true); });
    lib.add("water", water);
    lib.add("pool", lightPool);
    lib.add("headlights", headlightThrow);
}

}  // namespace skid

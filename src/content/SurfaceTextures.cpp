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
    // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so with noise from 0 to 1 the
    // result stays just short of 1.
    float v = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o) {
        // 8, 16, 32 and 64 cells across the texture. The same count is passed as the repeat
        // period, which makes opposite edges match. Each octave takes its own seed, so a texture
        // uses four in a row; seeds less than four apart would share octaves.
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
        // Two by two squares of 128 pixels, so the pattern continues across the tile's edges.
        bool odd = ((x / (kSize / 2)) + (y / (kSize / 2))) % 2;
        return odd ? Color::hex(0x5a6470) : Color::hex(0xd8dde3);
    });
    return c.pixels();
}

Pixels asphalt() {
    return noisy(Color::hex(0x2c2f33), Color::hex(0x4a4e54), 7);
}

// Asphalt with white edge lines and a dashed yellow centre line, running along v.
Pixels road() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        return lerp(Color::hex(0x2e3136), Color::hex(0x474b51), fractal(float(x), float(y), 3));
    });
    c.fill([](Vec2 p) { return std::fabs(p.x - 14) - 4; }, Color::hex(0xeeeeee));
    c.fill([](Vec2 p) { return std::fabs(p.x - (kSize - 14)) - 4; }, Color::hex(0xeeeeee));
    // The max() limits the 7-pixel line to a dash from y = 24 to 104; the second dash runs from
    // 152 to 232. The gap between them is 48 pixels, and so is the one across the tile's edge (24
    // + 24), so the dashes stay evenly spaced along a road.
    c.fill([](Vec2 p) { return std::max(std::fabs(p.x - kSize / 2.0f) - 3.5f, std::fabs(p.y - 64) - 40); },
           Color::hex(0xf2c230));
    c.fill([](Vec2 p) { return std::max(std::fabs(p.x - kSize / 2.0f) - 3.5f, std::fabs(p.y - 192) - 40); },
           Color::hex(0xf2c230));
    return c.pixels();
}

Pixels grass() {
    return noisy(Color::hex(0x3f7a2e), Color::hex(0x6aa84a), 11);
}
Pixels concrete() {
    return noisy(Color::hex(0x9a9d9f), Color::hex(0xc4c6c8), 19);
}
Pixels sand() {
    return noisy(Color::hex(0xc9ad7a), Color::hex(0xe6d3a4), 23);
}

Pixels stripes() {
    PixelCanvas c(kSize, kSize);
    // The diagonal bands repeat every 64 pixels, which divides 256, so they join up at the edges.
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
        // Eight pixels larger than the window on each side. The window is handled first, so only
        // this border gets the frame's shade.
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
        // The window, frame and noise seed match facade(), so the two textures line up; change
        // them in both.
        bool window = x > 48 && x < 208 && y > 64 && y < 200;
        bool frame = x > 40 && x < 216 && y > 56 && y < 208;
        float n = fractal(float(x), float(y), 41) * 0.05f;
        if (window) {
            float glow = 1.0f - 0.25f * float(y - 64) / 136.0f - n;
            // A darker slat of three rows every 34. The window starts at y = 65, so the first slat
            // shows only two.
            bool slat = (y - 64) % 34 < 3;
            return slat ? Color{0.55f, 0.42f, 0.2f, 1} : Color{glow, glow * 0.86f, glow * 0.55f, 1};
        }
        float v = (frame ? 0.12f : 0.2f) - n;
        return Color{v, v, v * 1.1f, 1};
    });
    return c.pixels();
}

Pixels ribbed() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        // One rib every 32 pixels, eight whole waves across the tile, so the sheet repeats without
        // a step.
        float rib = 0.78f + 0.2f * std::cos(float(x) * 6.2831853f / 32.0f);
        float v = rib - fractal(float(x), float(y), 57) * 0.1f;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

Pixels planks() {
    PixelCanvas c(kSize, kSize);
    c.each([](int x, int y) {
        // Seams between four planks of 64 rows, plus a joint at the left and right edges. The
        // stretched grain below does not repeat in x, and this joint covers the place where tiles
        // meet.
        bool seam = (y % 64) < 3 || x < 3 || x > kSize - 4;
        // Slowing x and speeding up y draws the noise out along the plank.
        float grain = fractal(float(x) * 0.25f, float(y) * 3.0f, 77) * 0.25f;
        float v = seam ? 0.45f : 0.85f - grain;
        return Color{v, v, v, 1};
    });
    return c.pixels();
}

Pixels white() {
    Pixels p(4, 4);
    // Fills the alpha bytes as well, so the texture is opaque and leaves a material's colour
    // unchanged.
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
}

}  // namespace skid

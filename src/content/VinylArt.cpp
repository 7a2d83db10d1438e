/*
 * Draws the vinyl designs and the colour picker's gradients as pixels, and makes the materials
 * that show the designs on a car. addVinylTextures() registers a generator under each texture
 * name, and materialsFor() refers to the plain and camouflage ones by the same name functions, so
 * the two agree without sharing state. Designs count from 1 in names and from 0 in the tables and
 * generators. Most plain designs are distance functions in canvas pixels, negative inside the
 * shape, with max() cutting one shape by another.
 */
#include "content/VinylArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/CarBodyBuilder.h"
#include "content/CarTable.h"
#include "platform/core/Noise.h"
#include "platform/render/Material.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/TextureLibrary.h"

namespace skid {
namespace {

constexpr int kW = 256, kH = 128;  // u (length) by v (across)

// Smooth value noise at (u, v) in 0..1 that tiles over `cells` cells.
float noise(float u, float v, int cellsX, int cellsY, uint32_t seed) {
    return valueNoise(u * float(cellsX), v * float(cellsY), cellsX, cellsY, seed);
}

// The weights add up to 1, so the sum stays in the range of a single noise layer. Each layer has
// twice the cells of the last, in a 6:3 ratio that matches the 256 × 128 canvas and so keeps the
// cells square. Shifted seeds stop the layers from repeating one another.
float fbm(float u, float v, uint32_t seed) {
    return 0.55f * noise(u, v, 6, 3, seed) + 0.3f * noise(u, v, 12, 6, seed + 1) +
           0.15f * noise(u, v, 24, 12, seed + 2);
}

Color hex(uint32_t h, float a = 1) {
    Color c = Color::hex(h);
    c.a = a;
    return c;
}

// --- plain overlays: transparent but for the design ---

using Draw = void (*)(PixelCanvas&);

void twinStripes(PixelCanvas& c) {
    // Subtracting 9 from the distance makes a band 18 pixels wide, here rows 39 to 57 and 71 to
    // 89. Both pairs of stripes mirror about the middle row, 64.
    for (float y : {48.0f, 80.0f}) c.fill([y](Vec2 p) { return std::fabs(p.y - y) - 9; }, hex(0xffffff));
    for (float y : {34.0f, 94.0f}) c.fill([y](Vec2 p) { return std::fabs(p.y - y) - 2; }, hex(0xffffff));
}
void centreStripe(PixelCanvas& c) {
    c.fill([](Vec2 p) { return std::fabs(p.y - 64) - 22; }, hex(0x111111));
    // The outer fabs mirrors one line into two, centred 26 pixels either side of the middle. They
    // cover rows 36 to 40 and 88 to 92, two pixels clear of the black band.
    c.fill([](Vec2 p) { return std::fabs(std::fabs(p.y - 64) - 26) - 2; }, hex(0xd92323));
}
void flames(PixelCanvas& c) {
    // Tongues licking back from the nose (u = 1 is the front).
    for (int i = 0; i < 7; ++i) {
        // The length comes from a hash of the tongue's index, so the flames look uneven but are
        // the same on every run.
        float y = 10 + float(i) * 18, len = 110 + 60 * latticeHash(i, 3, 5);
        auto tongue = [y, len](Vec2 p) {
            // t runs from 0 at the nose to 1 at the tongue's tip. The half width shrinks from 10
            // pixels to 1 along it, while the wobble grows from nothing, which keeps the root in
            // place.
            float t = std::clamp((kW - p.x) / len, 0.0f, 1.0f);
            float wob = std::sin(t * 9 + y) * 5 * t;
            float half = 9 * (1 - t) + 1;
            // The second term cuts the tongue off at its length; without it the one-pixel tip
            // would run on to the far end of the canvas.
            return std::max(std::fabs(p.y - y - wob) - half, (kW - p.x) - len);
        };
        c.paint(tongue, [len](Vec2 p) {
            float t = std::clamp((kW - p.x) / len, 0.0f, 1.0f);
            return lerp(hex(0xffe14a), hex(0xe8350f), t);
        });
    }
}
// A seven-segment digit at (x, y), h high.
void digit(PixelCanvas& c, int d, float x, float y, float h, Color col) {
    static const uint8_t seg[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    float w = h * 0.5f, t = h * 0.07f;
    Vec2 a{x, y}, b{x + w, y}, cc{x + w, y + h / 2}, dd{x + w, y + h}, e{x, y + h}, f{x, y + h / 2};
    // Bit s of a digit's mask switches on row s of this table, so the masks and the rows must keep
    // the same order.
    Vec2 ends[7][2] = {{a, b}, {b, cc}, {cc, dd}, {dd, e}, {e, f}, {f, a}, {f, cc}};
    for (int s = 0; s < 7; ++s)
        if (seg[d] & (1 << s)) {
            Vec2 p0 = ends[s][0], p1 = ends[s][1];
            c.fill([p0, p1, t](Vec2 p) { return PixelCanvas::segment(p, p0, p1, t); }, col);
        }
}
void racingNumber(PixelCanvas& c) {
    c.fill([](Vec2 p) { return PixelCanvas::circle(p, {128, 64}, 50); }, hex(0xffffff));
    c.fill([](Vec2 p) { return PixelCanvas::ring(p, {128, 64}, 50, 3); }, hex(0x111111));
    // At a height of 60 each digit is 30 wide, so the two span x = 96 to 126 and 132 to 162 with a
    // gap of 6, close to the disc's centre at 128.
    digit(c, 2, 96, 34, 60, hex(0x111111));
    digit(c, 7, 132, 34, 60, hex(0x111111));
}
void checkerBand(PixelCanvas& c) {
    c.each([](int x, int y) {
        // The band is 48 rows high, exactly four squares of 12. The width does not divide evenly:
        // after 21 full columns, a strip of 4 pixels is left.
        if (y < 40 || y >= 88) return Color::clear();
        bool odd = ((x / 12) + ((y - 40) / 12)) % 2;
        return odd ? hex(0x111111) : hex(0xf2f2f2);
    });
}
void tribal(PixelCanvas& c) {
    for (int i = 0; i < 5; ++i) {
        float x0 = 20 + float(i) * 46;
        auto spike = [x0](Vec2 p) {
            // A curved blade: a thick arc that tapers.
            float t = std::clamp((p.x - x0) / 70.0f, 0.0f, 1.0f);
            // The blade's centre line follows a sine whose swing fades towards the tip. The max()
            // below limits it to 70 pixels from x0, so the last blade, starting at 204, runs off
            // the canvas edge at 256.
            float yc = 64 + 40 * std::sin(t * 3.1f) * (1 - t * 0.5f) - 20;
            float half = 11 * (1 - t) + 0.5f;
            return std::max(std::fabs(p.y - yc) - half, std::max(x0 - p.x, p.x - x0 - 70));
        };
        c.fill(spike, hex(0x15151a));
        // Reflects the blade about row 64 by evaluating it at 128 − y, so both halves keep the
        // same shape.
        auto mirror = [spike](Vec2 p) { return spike({p.x, 128 - p.y}); };
        c.fill(mirror, hex(0x15151a));
    }
}
void pinstripes(PixelCanvas& c) {
    for (int i = 0; i < 6; ++i) {
        float y = 30 + float(i) * 13.5f;
        // The wave repeats every 2π × 40, about 251 pixels, so each line makes roughly one full
        // swing along the canvas.
        c.fill([y](Vec2 p) { return std::fabs(p.y - y - 6 * std::sin(p.x / 40)) - 1.4f; }, hex(0xffd24a));
    }
}
void slashes(PixelCanvas& c) {
    for (int i = 0; i < 5; ++i) {
        float x = 60 + float(i) * 34;
        // The slant moves a slash 0.6 pixels along for each row, about 38 pixels either way from
        // the middle row to an edge.
        c.fill([x](Vec2 p) { return std::fabs((p.x - x) - (p.y - 64) * 0.6f) - 7; },
               i % 2 ? hex(0x22c3ee) : hex(0xffffff));
    }
}
void lightning(PixelCanvas& c) {
    std::vector<Vec2> bolt{{10, 70},  {90, 40},  {110, 60}, {180, 28}, {246, 50},
                           {170, 58}, {150, 44}, {80, 82},  {96, 64}};
    c.fill([&bolt](Vec2 p) { return PixelCanvas::polygon(p, bolt); }, hex(0xffe600));
    // Taking fabs of the distance turns the filled bolt into its outline, 3 pixels thick and
    // straddling the edge. It is drawn second so that it lies over the yellow.
    c.fill([&bolt](Vec2 p) { return std::fabs(PixelCanvas::polygon(p, bolt)) - 1.5f; }, hex(0x111111));
}
void stars(PixelCanvas& c) {
    for (int i = 0; i < 14; ++i) {
        Vec2 at{12 + latticeHash(i, 1, 9) * 232, 12 + latticeHash(i, 2, 9) * 104};
        float r = 6 + 10 * latticeHash(i, 3, 9);
        std::vector<Vec2> pts;
        for (int k = 0; k < 10; ++k) {
            // Ten points a tenth of a turn apart alternate between the full radius and 0.45 of it,
            // which gives five tips. Starting at −π/2 puts the first tip straight up, as rows
            // count downwards.
            float a = float(k) * 0.6283f - 1.5708f, rr = k % 2 ? r * 0.45f : r;
            pts.push_back({at.x + rr * std::cos(a), at.y + rr * std::sin(a)});
        }
        c.fill([pts](Vec2 p) { return PixelCanvas::polygon(p, pts); }, hex(0xffffff));
    }
}
void chevrons(PixelCanvas& c) {
    for (int i = 0; i < 6; ++i) {
        float x = 30 + float(i) * 38;
        // Adding the distance from the middle row bends the bar into a V whose point faces the
        // nose, with its arms trailing about 45 pixels at the edges.
        c.fill([x](Vec2 p) { return std::fabs((p.x - x) + std::fabs(p.y - 64) * 0.7f) - 7; }, hex(0xff7a00));
    }
}
void halftone(PixelCanvas& c) {
    for (int gx = 0; gx < 32; ++gx)
        for (int gy = 0; gy < 16; ++gy) {
            Vec2 at{4 + float(gx) * 8, 4 + float(gy) * 8};
            // Dots grow from the left to a radius of 3.6, so even the largest, 7.2 across, stay
            // apart on the 8-pixel grid. The first four columns fall below 0.4 and are skipped.
            float r = 3.6f * (float(gx) / 31.0f);
            if (r < 0.4f) continue;
            // The 10-pixel square holds the largest dot with room for its edge, so each of the
            // many dots need not visit the whole canvas.
            c.paintIn(
                {at.x - 5, at.y - 5, 10, 10}, [at, r](Vec2 p) { return PixelCanvas::circle(p, at, r); },
                [](Vec2) { return hex(0x101010); });
        }
}

// Entry n − 1 draws design n, and plainNames() labels it by the same position, so both lists must
// be reordered together.
const Draw kPlain[VinylArt::kDesigns] = {twinStripes, centreStripe, flames,     racingNumber,
                                         checkerBand, tribal,       pinstripes, slashes,
                                         lightning,   stars,        chevrons,   halftone};

// --- colourful designs (opaque, browsed only) ---

Pixels colourful(int n) {
    PixelCanvas c(kW, kH);
    float base = float(n) / 12.0f;
    c.each([n, base](int x, int y) {
        float u = float(x) / kW, v = float(y) / kH;
        // The smooth gradient serves every third design; the next two lines replace it with noise
        // or with diagonal bands of four stepped hues. The hue is not wrapped here: n = 0 dips to
        // about −0.15 and n = 11 reaches about 1.28.
        float h = base + 0.35f * u + 0.15f * std::sin(v * 6.28f + float(n));
        if (n % 3 == 1) h = base + 0.5f * fbm(u, v, uint32_t(n));
        if (n % 3 == 2) h = base + (int(u * 8 + v * 4) % 4) * 0.12f;
        return Color::hsv(h, 0.75f, 0.95f);
    });
    return c.pixels();
}

// --- camouflage wraps ---

struct Camo {
    bool digital;
    uint32_t c0, c1, c2, c3;
};
// The rows follow the order of camouflageNames(). c0 is the ground colour and the other three are
// laid over it.
const Camo kCamo[VinylArt::kDesigns] = {
    {false, 0x4b5320, 0x6b7a3a, 0x3b2f20, 0x1f2417},  // woodland
    {true, 0x5d6b3b, 0x7c8a52, 0x3f4a2a, 0x262b1a},   // digital woodland
    {false, 0xc2a878, 0xa8875a, 0xe0cfa6, 0x7d6140},  // desert
    {true, 0xc8b27e, 0x9c8457, 0xe6d8b0, 0x6e5a3a},   // digital desert
    {true, 0x6f7378, 0x9ea3a8, 0x43474c, 0x25282b},   // urban
    {false, 0xe9edf0, 0xbfc7ce, 0x8e99a3, 0xffffff},  // snow
    {true, 0x1f3a5f, 0x2f5d8a, 0x14263d, 0x5e84a8},   // navy
    {false, 0x2e4a1e, 0x4f7a2c, 0x1a2a12, 0x7a9a3c},  // jungle
    {false, 0xb5561c, 0xd98a2b, 0x6e2f12, 0x3a1c0c},  // autumn
    {true, 0x1a1a1f, 0x33333b, 0x0c0c0f, 0x4a4a55},   // night
    {false, 0xe87aa8, 0xf2a7c6, 0xb5487a, 0xffd6e8},  // pink
    {true, 0x3a2a52, 0x6b4c93, 0x22193a, 0x9a7bc4},   // violet digital
};

Pixels camouflage(int n) {
    const Camo& k = kCamo[n];
    PixelCanvas c(kW, kH);
    c.each([&k, n](int x, int y) {
        float u = float(x) / kW, v = float(y) / kH;
        // Every pixel of a cell gets the same coordinates, so x = 13 samples at 8, and the blots
        // come out with square steps.
        if (k.digital) {
            // Blocky: the noise is sampled per 8-pixel cell.
            u = std::floor(float(x) / 8) * 8 / kW;
            v = std::floor(float(y) / 8) * 8 / kH;
        }
        // The two fields use separate seeds and an offset so their blots do not line up. fbm()
        // takes three seeds in a row, so steps of 7 keep the designs from sharing any.
        float a = fbm(u, v, uint32_t(100 + n * 7)), b = fbm(u + 0.31f, v + 0.17f, uint32_t(200 + n * 7));
        uint32_t col = k.c0;
        if (a > 0.55f) col = k.c1;
        // Later tests win: a = 0.6 with b = 0.7 gives c2, not c1. The c3 test needs both fields
        // low, so it cannot overrule either of the others.
        if (b > 0.6f) col = k.c2;
        if (a < 0.36f && b < 0.45f) col = k.c3;
        return hex(col);
    });
    return c.pixels();
}

// --- the colour picker's gradients ---

// Hue along x, as the bar's value runs.
Pixels hueBar() {
    PixelCanvas c(256, 8);
    // Dividing by 255 and not 256 makes the last column reach hue 1 exactly, the end of the bar's
    // range.
    c.each([](int x, int) { return Color::hsv(float(x) / 255.0f, 1, 1); });
    return c.pixels();
}

// Laid over the square's pure-hue background: white to the left (no saturation), black at
// the bottom (no brightness). Over a hue colour H with alpha a this gives V(1-S) + VS·H.
Pixels saturationBrightness() {
    PixelCanvas c(128, 128);
    c.each([](int x, int y) {
        float s = float(x) / 127.0f, v = 1.0f - float(y) / 127.0f;
        float a = 1 - v * s;
        // Dividing by the alpha undoes the blend's multiplication, so g × a comes to v(1 − s).
        // With s = v = 0.5, a is 0.75 and g a third, which blends to 0.25 + 0.25·H. In the corner
        // where s and v are both 1 the alpha is 0, so the guard avoids 0 / 0 and the colour does
        // not show.
        float g = a > 1e-4f ? v * (1 - s) / a : 0;
        return Color{g, g, g, a};
    });
    return c.pixels();
}

}  // namespace

// Builds the name used both to register the texture and to look it up; n counts from 1, as in the
// two functions below.
std::string VinylArt::plainTexture(int n) {
    return "vinyl_plain_" + std::to_string(n);
}
std::string VinylArt::colourfulTexture(int n) {
    return "vinyl_colour_" + std::to_string(n);
}
std::string VinylArt::camouflageTexture(int n) {
    return "vinyl_camo_" + std::to_string(n);
}

const std::vector<std::string>& VinylArt::plainNames() {
    static const std::vector<std::string> n{"TWIN STRIPES", "CENTRE LINE", "FLAMES",     "NUMBER 27",
                                            "CHECKERS",     "TRIBAL",      "PINSTRIPES", "SLASHES",
                                            "BOLT",         "STARS",       "CHEVRONS",   "HALFTONE"};
    return n;
}
const std::vector<std::string>& VinylArt::colourfulNames() {
    static const std::vector<std::string> n{"SUNSET", "LAVA",   "PIXEL",  "OCEAN",  "AURORA", "MOSAIC",
                                            "CANDY",  "NEBULA", "BLOCKS", "TROPIC", "PLASMA", "PRISM"};
    return n;
}
const std::vector<std::string>& VinylArt::camouflageNames() {
    static const std::vector<std::string> n{"WOODLAND", "DIGI WOOD", "DESERT", "DIGI SAND",
                                            "URBAN",    "SNOW",      "NAVY",   "JUNGLE",
                                            "AUTUMN",   "NIGHT",     "PINK",   "VIOLET"};
    return n;
}

// Appends to both lists without clearing them, so design n sits at index n − 1 only when they come
// in empty.
void VinylArt::materialsFor(const CarEntry& car, int, std::vector<std::shared_ptr<Material>>& plain,
                            std::vector<std::shared_ptr<Material>>& camouflage) {
    // Camouflage keeps its blot size whatever the body's size; plain designs span the panel.
    const Vec2 camoScale{std::max(0.5f, car.shape.length / 2.2f), std::max(0.5f, car.shape.width / 1.1f)};
    for (int n = 1; n <= kDesigns; ++n) {
        auto p = std::make_shared<Material>("plain" + std::to_string(n), ShaderKind::Overlay);
        p->setColor(Color{1, 1, 1, 1});
        p->setTexture("_MainTex", plainTexture(n));
        p->renderQueue = 3000;
        plain.push_back(p);
        auto c = std::make_shared<Material>("camouflage" + std::to_string(n), ShaderKind::Lit);
        c->setColor(Color{1, 1, 1, 1});
        c->setTexture("_MainTex", camouflageTexture(n));
        // One tile stands for 2.2 by 1.1 m, the texture's own 2:1 shape, so a car 4.4 m long
        // repeats it twice along its length. The floor of 0.5 limits how far a tiny body can
        // enlarge the blots.
        c->setTextureScale("_MainTex", camoScale);
        // Only the camouflage, an opaque Lit wrap, takes the car's finish; the plain design is an
        // overlay and goes without.
        CarBodyBuilder::applyFinish(*c, car);
        camouflage.push_back(c);
    }
}

void addVinylTextures(TextureLibrary& lib) {
    for (int n = 1; n <= VinylArt::kDesigns; ++n) {
        Draw d = kPlain[n - 1];
        // The generators capture by value, so they still work if the library runs them after this
        // loop has ended.
        lib.add(VinylArt::plainTexture(n), [d] {
            PixelCanvas c(kW, kH);
            d(c);
            return c.pixels();
        });
        lib.add(VinylArt::colourfulTexture(n), [n] { return colourful(n - 1); });
        lib.add(VinylArt::camouflageTexture(n), [n] { return camouflage(n - 1); });
    }
    lib.add(VinylArt::hueBarTexture, hueBar);
    lib.add(VinylArt::saturationBrightnessTexture, saturationBrightness);
}

}  // namespace skid

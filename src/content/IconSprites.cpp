// UI icons drawn in code: white shapes tint with the Image colour, coloured ones (coin, gem,
// lock) carry their own shading and are meant to be shown in white.
#include <cmath>
#include <numbers>

#include "content/Textures.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/TextureLibrary.h"

namespace skid {
namespace {

// Shapes are placed in fractions of S, so changing kS rescales the drawings without touching their
// numbers. kS is the integer size the canvas takes, S the same value for float arithmetic.
constexpr int kS = 256;
constexpr float S = float(kS);
constexpr float kPi = std::numbers::pi_v<float>;
using PC = PixelCanvas;

// Turns fractions of the icon into pixels, y growing downwards: at(0.5, 0.25) is (128, 64). It
// serves for box half-sizes as well as for positions.
Vec2 at(float x, float y) {
    return {x * S, y * S};
}

// Walks round the centre in steps of pi / points, with even steps on the outer radius and odd ones
// on the inner. Five points give ten corners, 36 degrees apart. The default turn starts at -90
// degrees, which is straight up because y grows downwards.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float turn = -kPi / 2) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 ? inner : outer;
        float a = turn + float(i) * kPi / float(points);
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

// Coin, gem and lock are shaded in greys so the Image colour gives them their metal or stone.
Color grey(float v, float a = 1) {
    return {v, v, v, a};
}

// The shape functions give a signed distance in pixels, negative inside, and a fill covers the
// inside. Across this code min() joins shapes, max() intersects them and max(a, -b) cuts b out of
// a. Fills stack in call order, so the shadow must come first and the highlight last.
Pixels coin() {
    PC c(kS, kS);
    Vec2 m = at(0.5f, 0.5f);
    // The shadow sits 0.02 lower and is 0.01 larger in radius than the coin. Its lowest point is
    // 0.5 + 0.02 + 0.47 = 0.99, still inside the canvas.
    c.fill([&](Vec2 p) { return PC::circle(p, m + Vec2{0, S * 0.02f}, S * 0.47f); }, Color{0, 0, 0, 0.25f});
    c.paint([&](Vec2 p) { return PC::circle(p, m, S * 0.46f); },
            [](Vec2 p) { return PC::vertical(p, S * 0.05f, S * 0.95f, grey(1), grey(0.72f)); });
    c.fill([&](Vec2 p) { return PC::ring(p, m, S * 0.36f, S * 0.025f); }, grey(0.62f));
    auto star = starPoints(m, S * 0.22f, S * 0.095f, 5);
    // Subtracting an offset from p moves the shape by that offset, so this darker star lies about
    // 3 pixels higher. The white star drawn next covers all but a thin dark edge along its upper
    // sides.
    c.fill([&](Vec2 p) { return PC::polygon(p - Vec2{0, -S * 0.012f}, star); }, grey(0.5f, 0.9f));
    c.fill([&](Vec2 p) { return PC::polygon(p, star); }, grey(1));
    c.fill([&](Vec2 p) { return PC::circle(p, at(0.3f, 0.24f), S * 0.045f); }, grey(1, 0.9f));
    return c.pixels();
}

Pixels gem() {
    PC c(kS, kS);
    std::vector<Vec2> outline = {at(0.12f, 0.36f), at(0.3f, 0.14f), at(0.7f, 0.14f), at(0.88f, 0.36f),
                                 at(0.5f, 0.9f)};
    c.fill([&](Vec2 p) { return PC::polygon(p - Vec2{0, S * 0.025f}, outline); }, Color{0, 0, 0, 0.25f});
    // This base grey also stays visible as the lower middle facet, the triangle between (0.38,
    // 0.36), (0.62, 0.36) and (0.5, 0.9), which no later fill covers. The facets share their
    // corner points, so a corner must be moved in each polygon that uses it.
    c.fill([&](Vec2 p) { return PC::polygon(p, outline); }, grey(0.7f));
    // Facets, lighter where the light falls.
    c.fill(
        [&](Vec2 p) {
            return PC::polygon(p, {at(0.3f, 0.14f), at(0.7f, 0.14f), at(0.62f, 0.36f), at(0.38f, 0.36f)});
        },
        grey(1));
    // The left facets are lighter than their right-hand partners, 0.9 against 0.8 here and 0.85
    // against 0.55 below, which puts the light on the left.
    c.fill(
        [&](Vec2 p) {
            return PC::polygon(p, {at(0.12f, 0.36f), at(0.3f, 0.14f), at(0.38f, 0.36f)});
        },
        grey(0.9f));
    c.fill(
        [&](Vec2 p) {
            return PC::polygon(p, {at(0.7f, 0.14f), at(0.88f, 0.36f), at(0.62f, 0.36f)});
        },
        grey(0.8f));
    c.fill(
        [&](Vec2 p) {
            return PC::polygon(p, {at(0.12f, 0.36f), at(0.38f, 0.36f), at(0.5f, 0.9f)});
        },
        grey(0.85f));
    c.fill(
        [&](Vec2 p) {
            return PC::polygon(p, {at(0.62f, 0.36f), at(0.88f, 0.36f), at(0.5f, 0.9f)});
        },
        grey(0.55f));
    c.fill([&](Vec2 p) { return PC::segment(p, at(0.36f, 0.2f), at(0.5f, 0.2f), S * 0.018f); }, grey(1));
    return c.pixels();
}

Pixels lock() {
    PC c(kS, kS);
    // The shackle: a half ring with two legs, behind the body.
    Vec2 top = at(0.5f, 0.4f);
    float r = S * 0.19f, hw = S * 0.055f;
    auto shackle = [&](Vec2 p) {
        // The ring counts only above the centre line. Below it the huge distance means "far
        // outside", so min() picks the legs alone. The legs stand at the ring's radius and take
        // the same hw, so the two meet in line.
        float d = p.y < top.y ? PC::ring(p, top, r, hw) : 1e9f;
        // The legs run down to 0.55 while the body starts at 0.68 - 0.23 = 0.45, so their ends are
        // hidden once the body is painted over them.
        d = std::min(d, PC::segment(p, {top.x - r, top.y}, {top.x - r, S * 0.55f}, hw));
        d = std::min(d, PC::segment(p, {top.x + r, top.y}, {top.x + r, S * 0.55f}, hw));
        return d;
    };
    c.fill(shackle, grey(0.55f));
    // Adding to a distance shrinks the shape: this lighter pass is about 5 pixels narrower on each
    // side, and the darker grey of the first pass remains as an outline.
    c.fill([&](Vec2 p) { return shackle(p) + S * 0.02f; }, grey(0.8f));
    Vec2 body = at(0.5f, 0.68f);
    // A shadow slightly larger than the body and shifted up, from 0.42 to 0.9 in height. It is
    // drawn after the shackle and before the body, so it darkens the legs where they enter the
    // lock.
    c.fill(
        [&](Vec2 p) {
            return PC::box(p - Vec2{0, -S * 0.02f}, body, at(0.34f, 0.24f), S * 0.07f);
        },
        Color{0, 0, 0, 0.3f});
    c.paint([&](Vec2 p) { return PC::box(p, body, at(0.32f, 0.23f), S * 0.06f); },
            [](Vec2 p) { return PC::vertical(p, S * 0.45f, S * 0.92f, grey(1), grey(0.7f)); });
    c.fill(
        [&](Vec2 p) {
            return PC::box(p, body - Vec2{0, S * 0.17f}, at(0.26f, 0.015f), S * 0.015f);
        },
        grey(1, 0.6f));
    // Keyhole.
    c.fill(
        [&](Vec2 p) {
            // A circle joined to a trapezoid that widens downwards, from 0.03 to 0.045 either side
            // of the middle. The trapezoid's top lies inside the circle, so no gap shows between
            // them.
            return std::min(
                PC::circle(p, body - Vec2{0, S * 0.03f}, S * 0.055f),
                PC::polygon(p, {body + Vec2{-S * 0.03f, -S * 0.01f}, body + Vec2{S * 0.03f, -S * 0.01f},
                                body + Vec2{S * 0.045f, S * 0.11f}, body + Vec2{-S * 0.045f, S * 0.11f}}));
        },
        grey(0.28f));
    return c.pixels();
}

Pixels star() {
    PC c(kS, kS);
    // The centre is below the middle because a five-pointed star reaches less far down than up.
    // The top point is at 0.53 - 0.46 = 0.07, and the lower two are at about 0.53 + 0.37 = 0.9,
    // which leaves similar margins.
    auto pts = starPoints(at(0.5f, 0.53f), S * 0.46f, S * 0.2f, 5);
    c.fill([&](Vec2 p) { return PC::polygon(p, pts); }, Color::white());
    return c.pixels();
}

// Plain shapes that take the Image colour.
Pixels circle() {
    PC c(kS, kS);
    c.fill([](Vec2 p) { return PC::circle(p, at(0.5f, 0.5f), S * 0.48f); }, Color::white());
    return c.pixels();
}
Pixels ringSprite() {
    PC c(kS, kS);
    c.fill([](Vec2 p) { return PC::ring(p, at(0.5f, 0.5f), S * 0.42f, S * 0.06f); }, Color::white());
    return c.pixels();
}
Pixels glow() {
    PC c(kS, kS);
    c.each([](int x, int y) {
        // Distance from the centre to the middle of the pixel, as a fraction of half the width: 0
        // at the centre, 1 at the middle of an edge and about 1.41 in the corners.
        float d = (Vec2{float(x) + 0.5f, float(y) + 0.5f} - at(0.5f, 0.5f)).length() / (S * 0.5f);
        // The clamp must come before the squaring. In a corner 1 - 1.41 is -0.41, which squared
        // would give a visible alpha of about 0.17 instead of 0.
        float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        return Color{1, 1, 1, a * a};
    });
    return c.pixels();
}
Pixels check() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            // Both strokes use the point (0.42, 0.74), so the union has no break at the bend.
            return std::min(PC::segment(p, at(0.2f, 0.52f), at(0.42f, 0.74f), S * 0.07f),
                            PC::segment(p, at(0.42f, 0.74f), at(0.82f, 0.28f), S * 0.07f));
        },
        Color::white());
    return c.pixels();
}
// A warning sign: a triangle with a cut-out bar and dot.
Pixels warning() {
    PC c(kS, kS);
    const std::vector<Vec2> tri = {at(0.5f, 0.1f), at(0.93f, 0.88f), at(0.07f, 0.88f)};
    c.fill(
        [&](Vec2 p) {
            float t = PC::polygon(p, tri);
            float mark = std::min(PC::segment(p, at(0.5f, 0.38f), at(0.5f, 0.6f), S * 0.055f),
                                  PC::circle(p, at(0.5f, 0.74f), S * 0.06f));
            // Cuts the mark out of the triangle, so the background shows through it. A point 30
            // pixels inside the triangle and 5 inside the bar gives max(-30, 5) = 5, which counts
            // as outside.
            return std::max(t, -mark);
        },
        Color::white());
    return c.pixels();
}
Pixels closeX() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            return std::min(PC::segment(p, at(0.25f, 0.25f), at(0.75f, 0.75f), S * 0.07f),
                            PC::segment(p, at(0.75f, 0.25f), at(0.25f, 0.75f), S * 0.07f));
        },
        Color::white());
    return c.pixels();
}
Pixels chevron(bool left) {
    PC c(kS, kS);
    // The two directions mirror each other about the middle: a tip at 0.32 becomes 0.68 and a back
    // at 0.64 becomes 0.36. Change both values of a pair together.
    float tip = left ? 0.32f : 0.68f, back = left ? 0.64f : 0.36f;
    c.fill(
        [=](Vec2 p) {
            return std::min(PC::segment(p, at(back, 0.2f), at(tip, 0.5f), S * 0.075f),
                            PC::segment(p, at(tip, 0.5f), at(back, 0.8f), S * 0.075f));
        },
        Color::white());
    return c.pixels();
}
Pixels play() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            // Subtracting from a distance grows the shape, here by about 7.7 pixels beyond the
            // corners listed.
            return PC::polygon(p, {at(0.3f, 0.18f), at(0.84f, 0.5f), at(0.3f, 0.82f)}) - S * 0.03f;
        },
        Color::white());
    return c.pixels();
}
Pixels pause() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            // The bars cover 0.24 to 0.44 and 0.56 to 0.76, equally far from the middle.
            return std::min(PC::box(p, at(0.34f, 0.5f), at(0.1f, 0.32f), S * 0.04f),
                            PC::box(p, at(0.66f, 0.5f), at(0.1f, 0.32f), S * 0.04f));
        },
        Color::white());
    return c.pixels();
}
Pixels gear() {
    PC c(kS, kS);
    Vec2 m = at(0.5f, 0.5f);
    c.fill(
        [&](Vec2 p) {
            Vec2 d = p - m;
            float a = std::atan2(d.y, d.x);
            // The outline's radius switches with the angle: cos(8a) peaks eight times in a turn,
            // giving eight teeth. At 0 degrees it is 1, so a tooth points right; at 22.5 degrees
            // it is -1, a gap. Raising the 0.2 threshold makes the teeth narrower.
            float teeth = std::cos(a * 8) > 0.2f ? S * 0.44f : S * 0.34f;
            float body = d.length() - teeth;
            // The second term cuts the round hole out of the middle.
            return std::max(body, -(d.length() - S * 0.14f));
        },
        Color::white());
    return c.pixels();
}
Pixels speaker(bool on) {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            // The cone is grown by 0.02, so its right edge lies at 0.54.
            return PC::polygon(p, {at(0.12f, 0.38f), at(0.3f, 0.38f), at(0.52f, 0.18f), at(0.52f, 0.82f),
                                   at(0.3f, 0.62f), at(0.12f, 0.62f)}) -
                   S * 0.02f;
        },
        Color::white());
    if (on) {
        for (float r : {0.16f, 0.3f})
            c.fill(
                [r](Vec2 p) {
                    Vec2 d = p - at(0.5f, 0.5f);
                    float arc = PC::ring(p, at(0.5f, 0.5f), S * r, S * 0.035f);
                    // Keeps only the part of each ring in a wedge opening to the right, about 52
                    // degrees up and down. The wedge starts at 0.5 + 0.04 = 0.54, the cone's right
                    // edge, so the sound waves do not run over the speaker.
                    return d.x > S * 0.04f && std::fabs(d.y) < d.x * 1.3f ? arc : 1e9f;
                },
                Color::white());
    } else {
        c.fill(
            [](Vec2 p) {
                return std::min(PC::segment(p, at(0.64f, 0.36f), at(0.88f, 0.64f), S * 0.045f),
                                PC::segment(p, at(0.88f, 0.36f), at(0.64f, 0.64f), S * 0.045f));
            },
            Color::white());
    }
    return c.pixels();
}
Pixels video() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            return std::min(
                PC::box(p, at(0.4f, 0.5f), at(0.28f, 0.2f), S * 0.06f),
                PC::polygon(p, {at(0.66f, 0.44f), at(0.92f, 0.28f), at(0.92f, 0.72f), at(0.66f, 0.56f)}));
        },
        Color::white());
    // The play mark is darkened over the body, not cut out, so it stays a darker shade of whatever
    // tint the icon gets.
    c.fill(
        [](Vec2 p) {
            return PC::polygon(p, {at(0.32f, 0.4f), at(0.5f, 0.5f), at(0.32f, 0.6f)});
        },
        Color{0, 0, 0, 0.55f});
    return c.pixels();
}
Pixels trophy() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            // Each max() with a horizontal limit trims the circle: this one keeps what lies above
            // 0.46 and the next what lies below 0.12, leaving a bowl with a flat rim.
            float cup = std::max(PC::circle(p, at(0.5f, 0.3f), S * 0.28f), p.y - S * 0.46f);
            cup = std::max(cup, -(p.y - S * 0.12f));
            float handles = std::min(PC::ring(p, at(0.24f, 0.3f), S * 0.1f, S * 0.03f),
                                     PC::ring(p, at(0.76f, 0.3f), S * 0.1f, S * 0.03f));
            float stem = PC::box(p, at(0.5f, 0.64f), at(0.05f, 0.12f), 0);
            float base = PC::box(p, at(0.5f, 0.82f), at(0.22f, 0.06f), S * 0.02f);
            return std::min({cup, handles, stem, base});
        },
        Color::white());
    return c.pixels();
}
Pixels flag() {
    PC c(kS, kS);
    c.fill([](Vec2 p) { return PC::segment(p, at(0.2f, 0.12f), at(0.2f, 0.9f), S * 0.03f); }, Color::white());
    c.each([](int x, int y) {
        float u = (float(x) - S * 0.23f) / (S * 0.6f), v = (float(y) - S * 0.14f) / (S * 0.42f);
        if (u < 0 || u > 1 || v < 0 || v > 1) return Color::clear();
        // Five columns by four rows of squares, dark where column plus row is odd. Pixel (100, 50)
        // has u = 0.27 and v = 0.13, so column 1 and row 0, which is dark.
        bool dark = (int(u * 5) + int(v * 4)) % 2;
        return dark ? Color::hex(0x202020) : Color::white();
    });
    return c.pixels();
}
Pixels carSide() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            float body = PC::box(p, at(0.5f, 0.6f), at(0.44f, 0.1f), S * 0.06f);
            float cabin =
                PC::polygon(p, {at(0.26f, 0.52f), at(0.38f, 0.33f), at(0.66f, 0.33f), at(0.8f, 0.52f)});
            return std::min(body, cabin - S * 0.02f);
        },
        Color::white());
    // The wheels are filled after the body so that they cover its lower edge, each hub after its
    // tyre. Their greys are fixed, so the tyres stay near black beside a tinted body.
    for (float x : {0.27f, 0.73f}) {
        c.fill([x](Vec2 p) { return PC::circle(p, at(x, 0.72f), S * 0.1f); }, Color::hex(0x202020));
        c.fill([x](Vec2 p) { return PC::circle(p, at(x, 0.72f), S * 0.045f); }, Color::hex(0xb0b0b0));
    }
    c.fill(
        [](Vec2 p) {
            return PC::polygon(p, {at(0.33f, 0.5f), at(0.41f, 0.37f), at(0.5f, 0.37f), at(0.5f, 0.5f)});
        },
        Color{0.1f, 0.15f, 0.2f, 0.6f});
    // The front window starts at 0.54 and the rear one ends at 0.5; the strip of body colour
    // between them is the door pillar.
    c.fill(
        [](Vec2 p) {
            return PC::polygon(p, {at(0.54f, 0.5f), at(0.54f, 0.37f), at(0.64f, 0.37f), at(0.73f, 0.5f)});
        },
        Color{0.1f, 0.15f, 0.2f, 0.6f});
    return c.pixels();
}
Pixels back() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            // The shaft begins at 0.3, inside the thickness of the head's strokes, so its end does
            // not show at the tip.
            float shaft = PC::segment(p, at(0.3f, 0.5f), at(0.8f, 0.5f), S * 0.07f);
            float head = std::min(PC::segment(p, at(0.24f, 0.5f), at(0.48f, 0.26f), S * 0.07f),
                                  PC::segment(p, at(0.24f, 0.5f), at(0.48f, 0.74f), S * 0.07f));
            return std::min(shaft, head);
        },
        Color::white());
    return c.pixels();
}

Pixels home() {
    PC c(kS, kS);
    c.fill(
        [](Vec2 p) {
            float roof = PC::polygon(p, {at(0.5f, 0.14f), at(0.9f, 0.5f), at(0.1f, 0.5f)});
            float walls = PC::box(p, at(0.5f, 0.66f), at(0.28f, 0.2f), 0);
            float door = PC::box(p, at(0.5f, 0.74f), at(0.08f, 0.13f), 0);
            // The door is cut out of the joined roof and walls. It reaches 0.87, just past the
            // walls' bottom at 0.86, so no sliver of wall is left under the opening.
            return std::max(std::min(roof, walls), -door);
        },
        Color::white());
    return c.pixels();
}

}  // namespace

// Hands the library functions, not finished pixels, so nothing is drawn in this call itself. A
// registered name can differ from its function's, as with "close" and closeX.
void addIconSprites(TextureLibrary& lib) {
    lib.add("coin", coin);
    lib.add("gem", gem);
    lib.add("lock", lock);
    lib.add("star", star);
    lib.add("circle", circle);
    lib.add("ring", ringSprite);
    lib.add("glow", glow);
    lib.add("check", check);
    lib.add("close", closeX);
    lib.add("warning", warning);
    // chevron() and speaker() take an argument, so a lambda fixes it for each name.
    lib.add("arrow_left", [] { return chevron(true); });
    lib.add("arrow_right", [] { return chevron(false); });
    lib.add("play", play);
    lib.add("pause", pause);
    lib.add("gear", gear);
    lib.add("sound_on", [] { return speaker(true); });
    lib.add("sound_off", [] { return speaker(false); });
    lib.add("video", video);
    lib.add("trophy", trophy);
    lib.add("flag", flag);
    lib.add("car", carSide);
    lib.add("home", home);
    lib.add("back", back);
}

}  // namespace skid

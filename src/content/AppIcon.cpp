/*
 * Paints a square picture back to front: sky, moon, towers, road, smoke, car, rim. Each shape is a
 * function giving a signed distance in pixels, negative inside, so max() intersects two shapes and
 * min() joins them. Positions are fractions of the side, y running down, and later fills cover
 * earlier ones, so the order of the calls matters.
 */
#include "content/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelCanvas.h"

namespace skid {

Pixels appIcon(int size) {
    // A size outside the range is not refused: 10 gives a 16 pixel picture, so callers should read
    // the size from the result.
    size = std::clamp(size, 16, 1024);
    const float S = float(size);
    auto at = [S](float x, float y) { return Vec2{x * S, y * S}; };
    using PC = PixelCanvas;
    PC c(size, size);
    const Vec2 centre = at(0.5f, 0.5f), half = at(0.46f, 0.46f);
    const float corner = S * 0.2f;
    // Spans 0.04 to 0.96 of each side; the scenery takes max() with it to stay within the rounded
    // corners.
    auto tile = [&](Vec2 p) { return PC::box(p, centre, half, corner); };

    // The splash's night: deep blue over violet, a moon, and the town's skyline on the horizon.
    c.paint(tile, [&](Vec2 p) {
        return PC::vertical(p, S * 0.04f, S * 0.62f, Color::hex(0x0e1838), Color::hex(0x5a2468));
    });
    c.fill([&](Vec2 p) { return std::max(tile(p), PC::circle(p, at(0.76f, 0.24f), S * 0.08f)); },
           Color::hex(0xffe6b0));
    const float towers[][3] = {{0.04f, 0.16f, 0.5f},  {0.16f, 0.26f, 0.42f}, {0.26f, 0.34f, 0.53f},
                               {0.34f, 0.46f, 0.36f}, {0.46f, 0.55f, 0.48f}, {0.55f, 0.66f, 0.4f},
                               {0.66f, 0.76f, 0.5f},  {0.76f, 0.88f, 0.44f}, {0.88f, 0.96f, 0.52f}};
    for (const auto& t : towers)
        c.fill(
            [&](Vec2 p) {
                // Left, right and top become centre and half size: the first tower is centred at
                // (0.10, 0.565), reaching down to 0.63. The road starts at 0.62 and covers that
                // overlap, leaving no gap.
                return std::max(tile(p), PC::box(p, at((t[0] + t[1]) / 2, (t[2] + 0.63f) / 2),
                                                 at((t[1] - t[0]) / 2, (0.63f - t[2]) / 2), 0));
            },
            Color::hex(0x2a1640));
    // The road: asphalt to the tile's foot, an orange kerb line and the lane's dashes.
    c.fill([&](Vec2 p) { return std::max(tile(p), at(0, 0.62f).y - p.y); }, Color::hex(0x24242c));
    c.fill([&](Vec2 p) { return std::max(tile(p), std::fabs(p.y - S * 0.635f) - S * 0.012f); },
           Color::hex(0xff9a3c));
    for (float x : {0.1f, 0.42f, 0.74f})
        c.fill(
            [&](Vec2 p) { return std::max(tile(p), PC::box(p, at(x + 0.08f, 0.88f), at(0.08f, 0.018f), 0)); },
            Color::hex(0xf2d27a));
    // Tyre smoke behind the sliding car.
    const float puffs[][3] = {{0.14f, 0.7f, 0.09f}, {0.07f, 0.62f, 0.07f}, {0.22f, 0.64f, 0.06f}};
    for (const auto& pf : puffs)
        c.fill([&](Vec2 p) { return std::max(tile(p), PC::circle(p, at(pf[0], pf[1]), S * pf[2])); },
               Color{0.85f, 0.85f, 0.92f, 0.45f});
    // The car from the side, in the game's orange, nose down as it slides.
    const float tilt = 0.06f, cs = std::cos(tilt), sn = std::sin(tilt);
    const Vec2 pivot = at(0.56f, 0.7f);
    // Rotates the sampled point about the pivot instead of the shapes, so the car's parts keep
    // upright coordinates and must all go through this to tilt together.
    auto turn = [&](Vec2 p) {
        Vec2 d = p - pivot;
        return Vec2{pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
    };
    auto body = [&](Vec2 q) {
        Vec2 p = turn(q);
        float low = PC::box(p, at(0.56f, 0.68f), at(0.36f, 0.065f), S * 0.05f);
        float cabin = PC::polygon(p, {at(0.32f, 0.63f), at(0.44f, 0.52f), at(0.66f, 0.52f), at(0.8f, 0.63f)});
        return std::min(low, cabin);
    };
    // Not clipped to the tile: the body spans about 0.20 to 0.92, inside its edges, and a longer
    // one could stick out.
    c.fill(body, Color::hex(0xff7a1a));
    c.fill(
        [&](Vec2 q) {
            Vec2 p = turn(q);
            return std::min(
                PC::polygon(p, {at(0.38f, 0.62f), at(0.46f, 0.545f), at(0.54f, 0.545f), at(0.54f, 0.62f)}),
                PC::polygon(p, {at(0.57f, 0.62f), at(0.57f, 0.545f), at(0.65f, 0.545f), at(0.74f, 0.62f)}));
        },
        Color::hex(0x1c2a44));
    // Tyre first, then the smaller hub over it.
    for (float x : {0.34f, 0.77f}) {
        c.fill([&](Vec2 q) { return PC::circle(turn(q), at(x, 0.75f), S * 0.07f); }, Color::hex(0x15151a));
        c.fill([&](Vec2 q) { return PC::circle(turn(q), at(x, 0.75f), S * 0.032f); }, Color::hex(0xc8ccd4));
    }
    // A thin light rim keeps the tile apart from dark desktops.
    c.fill([&](Vec2 p) { return std::fabs(tile(p) + S * 0.01f) - S * 0.008f; }, Color{1, 1, 1, 0.25f});
    return c.pixels();
}

}  // namespace skid

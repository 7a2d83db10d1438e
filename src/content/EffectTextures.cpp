// Sprites for the particle effects: white, so each effect's colour tints them, with the shape
// in the alpha alone (the colour stays white to the edge, so filtering leaves no dark rim).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/Textures.h"
#include "platform/core/Noise.h"
#include "platform/render/Pixels.h"
#include "platform/render/TextureLibrary.h"

namespace skid {
namespace {

constexpr int kSize = 64;

// Smooth noise on an 8-cell grid, for the puff's lumpy edge.
float lumps(float u, float v) {
    return valueNoise(u * 8, v * 8, 0, 0);
}

Pixels sprite(float (*alpha)(float dx, float dy, float u, float v)) {
    Pixels p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
            float a = std::clamp(alpha(u * 2 - 1, v * 2 - 1, u, v), 0.0f, 1.0f);
            uint8_t* px = p.at(x, y);
            px[0] = px[1] = px[2] = 255;
            px[3] = uint8_t(std::lround(a * 255));
        }
    return p;
}

// A soft, slightly lumpy ball of smoke.
float puff(float dx, float dy, float u, float v) {
    float r = std::sqrt(dx * dx + dy * dy) + (lumps(u, v) - 0.5f) * 0.25f;
    float a = 1.0f - std::clamp(r, 0.0f, 1.0f);
    return std::pow(a, 1.4f) * (0.8f + 0.2f * lumps(u * 2, v * 2));
}

// A hot point with a glow round it.
float spark(float dx, float dy, float, float) {
    float r = std::sqrt(dx * dx + dy * dy);
    float core = 1.0f - std::clamp(r * 1.6f, 0.0f, 1.0f);
    float glow = 1.0f - std::clamp(r, 0.0f, 1.0f);
    return std::max(core, glow * glow * 0.6f);
}

}  // namespace

void addEffectTextures(TextureLibrary& lib) {
    lib.add("puff", [] { return sprite(puff); });
    lib.add("spark", [] { return sprite(spark); });
}

}  // namespace skid

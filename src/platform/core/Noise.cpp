/*
 * Hashes lattice points with unsigned arithmetic, which wraps on overflow, and blends the four
 * corners around a point into smooth noise.
 */
#include "platform/core/Noise.h"

#include <cmath>

#include "platform/core/Math.h"

namespace skid {
namespace {
int wrap(int i, int cells) {
    // The second modulo brings negatives into range: with 4 cells, -1 becomes 3.
    return cells > 0 ? ((i % cells) + cells) % cells : i;
}
}  // namespace

float latticeHash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float valueNoise(float x, float y, int cellsX, int cellsY, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // The curve is flat at 0 and 1, so cells join without a crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return latticeHash(wrap(i, cellsX), wrap(j, cellsY), seed); };
    return lerp(lerp(at(x0, y0), at(x0 + 1, y0), fx), lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

}  // namespace skid

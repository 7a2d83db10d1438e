/*
 * Builds a texture's smaller levels by repeated 2x2 averaging, each level made from the one above
 * it.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace skid {

Pixels halfSize(const Pixels& p) {
    Pixels out(std::max(1, p.width / 2), std::max(1, p.height / 2));
    for (int y = 0; y < out.height; ++y) {
        // The clamps matter for a side one pixel long, where both samples fall on index 0.
        int y0 = std::min(2 * y, p.height - 1), y1 = std::min(2 * y + 1, p.height - 1);
        for (int x = 0; x < out.width; ++x) {
            int x0 = std::min(2 * x, p.width - 1), x1 = std::min(2 * x + 1, p.width - 1);
            const uint8_t* a = p.at(x0, y0);
            const uint8_t* b = p.at(x1, y0);
            const uint8_t* c = p.at(x0, y1);
            const uint8_t* d = p.at(x1, y1);
            uint8_t* o = out.at(x, y);
            // Adding 2 before dividing rounds to nearest: a sum of 6 gives 2, not 1.
            for (int k = 0; k < 4; ++k) o[k] = uint8_t((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

std::vector<Pixels> mipLevels(const Pixels& base) {
    std::vector<Pixels> levels;
    // halfSize makes at least one pixel, so an empty base must stop here.
    if (base.width <= 0 || base.height <= 0 || (base.width == 1 && base.height == 1)) return levels;
    // Each level from the one before; a push may move the vector, so no pointer is kept.
    Pixels next = halfSize(base);
    // An 8x2 base gives 4x1, 2x1, then 1x1, which ends the loop.
    while (true) {
        bool last = next.width == 1 && next.height == 1;
        levels.push_back(std::move(next));
        if (last) break;
        next = halfSize(levels.back());
    }
    return levels;
}

}  // namespace skid

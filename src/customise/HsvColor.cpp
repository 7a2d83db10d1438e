/*
 * Converts colours by cutting the hue circle into six equal sectors, passing alpha through
 * unchanged.
 */
#include "customise/HsvColor.h"

#include <algorithm>
#include <cmath>

namespace skid {

Color HsvColor::toRgba(Color hsb) {
    float h = hsb.r, s = std::clamp(hsb.g, 0.0f, 1.0f), v = std::clamp(hsb.b, 0.0f, 1.0f);
    h = h - std::floor(h);  // hue 1 is hue 0 again
    float x = h * 6.0f;
    // A tiny negative hue can round to exactly 1 after wrapping, making x 6; held at sector 5 with
    // f 1, it still gives the colour of hue 0.
    int sector = std::min(5, int(x));
    float f = x - float(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, hsb.a};
        case 1:
            return {q, v, p, hsb.a};
        case 2:
            return {p, v, t, hsb.a};
        case 3:
            return {p, q, v, hsb.a};
        case 4:
            return {t, p, v, hsb.a};
        default:
            return {v, p, q, hsb.a};
    }
}

Color HsvColor::fromRgba(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    float h = 0;
    // Greys have no hue; they keep 0 and avoid dividing by zero.
    if (d > 0) {
        if (mx == c.r)
            h = (c.g - c.b) / d;
        else if (mx == c.g)
            h = 2 + (c.b - c.r) / d;
        else
            h = 4 + (c.r - c.g) / d;
        h /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, stored as 0.917.
        if (h < 0) h += 1;
    }
    float s = mx > 0 ? d / mx : 0;
    return {h, s, mx, c.a};
}

}  // namespace skid

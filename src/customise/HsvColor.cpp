/*
 * Passes HSB to RGBA conversion on to Color::hsv and works out the reverse from the largest and
 * smallest channels.
 */
#include "customise/HsvColor.h"

#include <algorithm>
#include <cmath>

namespace skid {

Color HsvColor::toRgba(Color hsb) {
    return Color::hsv(hsb.r, hsb.g, hsb.b, hsb.a);
}

Color HsvColor::fromRgba(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    float h = 0;
    if (d > 0) {
        if (mx == c.r)
            h = (c.g - c.b) / d;
        else if (mx == c.g)
            h = 2 + (c.b - c.r) / d;
        else
            h = 4 + (c.r - c.g) / d;
        h /= 6.0f;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to
        // about 0.917.
        if (h < 0) h += 1;
    }
    float s = mx > 0 ? d / mx : 0;
    return {h, s, mx, c.a};
}

}  // namespace skid

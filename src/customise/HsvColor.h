#pragma once
// Hue, saturation, brightness and alpha (all 0..1) to and from the RGBA that materials take,
// by the usual HSV model. A Color holds an HSB value as (h, s, b, a) in its r, g, b, a.
#include "platform/core/Math.h"

namespace skid {

class HsvColor {
public:
    static Color toRgba(Color hsb);
    static Color fromRgba(Color rgba);
};

}  // namespace skid

#pragma once
// Looks at a saved screenshot the way a tester would: is anything drawn at all (not one flat
// colour), and does a widget's area stand out from what surrounds it. The window face's
// `expect png` uses it right after a `screenshot`.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Pixels.h"

namespace skid {

class PngCheck {
public:
    // False with a reason when the file cannot be read as an image.
    static bool load(const std::string& path, Pixels& out, std::string& error);
    // The share (0..1) of pixels that have the image's most common colour.
    static float flatShare(const Pixels& p);
    // How different the mean colour inside `area` (image pixels) is from the band `margin`
    // pixels wide around it: the distance of the two means in RGB, 0..1 per channel.
    static float contrast(const Pixels& p, Rect area, float margin);
};

}  // namespace skid

/*
 * Works out the scale and offsets that centre the canvas in a window.
 */
#include "platform/ui/Letterbox.h"

#include <algorithm>

#include "platform/ui/CanvasSize.h"

namespace skid {

Letterbox Letterbox::fit(int w, int h) {
    Letterbox l;
    l.windowWidth = std::max(1, w);
    l.windowHeight = std::max(1, h);
    l.canvasWidth = CanvasSize::widthFor(l.windowWidth, l.windowHeight);
    l.canvasHeight = CanvasSize::kHeight;
    // The tighter side decides: a 1000x1000 window has a 960-wide canvas, scale about 1.04 and 125
    // pixels free above and below.
    l.scale = std::min(float(l.windowWidth) / l.canvasWidth, float(l.windowHeight) / l.canvasHeight);
    l.offsetX = (float(l.windowWidth) - l.canvasWidth * l.scale) * 0.5f;
    l.offsetY = (float(l.windowHeight) - l.canvasHeight * l.scale) * 0.5f;
    return l;
}

Rect Letterbox::canvasRect() const {
    return toWindow(Rect{0, 0, canvasWidth, canvasHeight});
}

}  // namespace skid

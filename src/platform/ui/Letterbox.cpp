#include "platform/ui/Letterbox.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace skid {

Letterbox Letterbox::fit(int w, int h) {
    Letterbox l;
    l.windowWidth = std::max(1, w);
    l.windowHeight = std::max(1, h);
    l.scale = std::min(float(l.windowWidth) / RectTransform::kCanvasWidth,
                       float(l.windowHeight) / RectTransform::kCanvasHeight);
    l.offsetX = (float(l.windowWidth) - RectTransform::kCanvasWidth * l.scale) * 0.5f;
    l.offsetY = (float(l.windowHeight) - RectTransform::kCanvasHeight * l.scale) * 0.5f;
    return l;
}

Rect Letterbox::canvasRect() const {
    return toWindow(Rect{0, 0, RectTransform::kCanvasWidth, RectTransform::kCanvasHeight});
}

}  // namespace skid

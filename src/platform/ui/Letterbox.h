#pragma once
// Where the 1280x720 canvas sits in a window: scaled to fit with its aspect kept, centred,
// with bars on the long sides. Maps points both ways, for drawing and for touches.
#include "platform/core/Math.h"

namespace skid {

struct Letterbox {
    float scale = 1;  // window pixels per canvas unit
    float offsetX = 0, offsetY = 0;
    int windowWidth = 1280, windowHeight = 720;

    static Letterbox fit(int windowWidth, int windowHeight);
    Vec2 toWindow(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    Vec2 toCanvas(Vec2 window) const { return {(window.x - offsetX) / scale, (window.y - offsetY) / scale}; }
    Rect toWindow(Rect r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
    }
    // The canvas's own rectangle in window pixels.
    Rect canvasRect() const;
};

}  // namespace skid

#pragma once
// Where the canvas sits in a window: as wide as the window's shape allows (see CanvasSize),
// scaled to fit, centred, with bars on the long sides of shapes beyond 4:3..21:9. Maps points
// both ways, for drawing and for touches; the 3D view is boxed into the same rectangle.
#include "platform/core/Math.h"

namespace skid {

struct Letterbox {
    float scale = 1;  // window pixels per canvas unit
    float offsetX = 0, offsetY = 0;
    float canvasWidth = 1280, canvasHeight = 720;
    int windowWidth = 1280, windowHeight = 720;

    static Letterbox fit(int windowWidth, int windowHeight);
    Vec2 toWindow(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    Vec2 toCanvas(Vec2 window) const { return {(window.x - offsetX) / scale, (window.y - offsetY) / scale}; }
    Rect toWindow(Rect r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
    }
    // The canvas's own rectangle in window pixels: the kept area, outside which are bars.
    Rect canvasRect() const;
};

}  // namespace skid

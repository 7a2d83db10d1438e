#pragma once
// How big the UI canvas is. It is always 720 units high; its width follows the window's
// shape from 960 (4:3) to 1680 (21:9), so widgets anchored to an edge follow that edge while
// centred ones stay centred. 1280 (16:9) until a window says otherwise: headless runs and
// their scripts keep that canvas.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace skid {

class CanvasSize {
public:
    static constexpr float kHeight = 720.0f;
    static constexpr float kReferenceWidth = 1280.0f;  // 16:9, what layouts are written for
    static constexpr float kMinWidth = 960.0f;         // 4:3
    static constexpr float kMaxWidth = 1680.0f;        // 21:9

    explicit CanvasSize(Engine&) {}

    // The width a window of this shape gives the canvas (narrower or wider ones keep the
    // nearest end of the range, behind bars).
    static float widthFor(int windowWidth, int windowHeight) {
        if (windowWidth <= 0 || windowHeight <= 0) return kReferenceWidth;
        return std::clamp(kHeight * float(windowWidth) / float(windowHeight), kMinWidth, kMaxWidth);
    }
    static Vec2 of(const Engine& e) {
        const CanvasSize* c = e.service<CanvasSize>();
        return {c ? c->width_ : kReferenceWidth, kHeight};
    }
    static Rect rectOf(const Engine& e) {
        Vec2 s = of(e);
        return {0, 0, s.x, s.y};
    }
    static void set(Engine& e, float width) {
        e.subsystem<CanvasSize>().width_ = std::clamp(width, kMinWidth, kMaxWidth);
    }

private:
    float width_ = kReferenceWidth;
};

}  // namespace skid

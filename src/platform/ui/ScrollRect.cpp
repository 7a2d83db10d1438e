/*
 * Turns a position from 0 to 1 into an offset of the content along one axis. Drags, glides and
 * reveal change it through setPosition, which clamps it, and apply then moves the content. A
 * release leaves the smoothed finger speed in fling_, which lateUpdate spends as a glide.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    t.field("position", [](const ScrollRect& s) { return FieldValue::ofNumber(s.position()); });
}

float ScrollRect::position() const {
    if (ScrollBar* b = scrollbar.get()) return b->value();
    return position_;
}

void ScrollRect::setPosition(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    position_ = v;
    // The bar must hold the new value before apply runs, since position() prefers the bar to
    // position_.
    if (ScrollBar* b = scrollbar.get()) b->setValue(v);
    apply();
}

float ScrollRect::overflow() const {
    auto* view = object()->getComponent<RectTransform>();
    SceneObject* c = content.get();
    auto* rt = c ? c->getComponent<RectTransform>() : nullptr;
    if (!view || !rt) return 0;
    Rect v = view->rect();
    float size = horizontal ? rt->sizeDelta.x : rt->sizeDelta.y;
    return std::max(0.0f, size - (horizontal ? v.w : v.h));
}

void ScrollRect::apply() {
    SceneObject* c = content.get();
    auto* rt = c ? c->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // Content of 1000 in a view of 400 overflows by 600, so position 0.5 puts it at -300; without
    // overflow it rests at 0.
    float offset = -overflow() * position();
    if (horizontal)
        rt->anchoredPosition.x = offset;
    else
        rt->anchoredPosition.y = offset;
}

void ScrollRect::reveal(const Rect& r) {
    auto* view = object()->getComponent<RectTransform>();
    float span = overflow();
    if (!view || span <= 0) return;
    Rect v = view->rect();
    float lo = horizontal ? r.x : r.y, hi = lo + (horizontal ? r.w : r.h);
    float viewLo = horizontal ? v.x : v.y, viewHi = viewLo + (horizontal ? v.w : v.h);
    // With a view from 100 to 500, something from 480 to 560 gives a shift of 60, which at a span
    // of 600 adds 0.1 to the position.
    float shift = lo < viewLo ? lo - viewLo : (hi > viewHi ? hi - viewHi : 0);
    if (shift == 0) return;
    fling_ = 0;
    setPosition(position() + shift / span);
}

void ScrollRect::lateUpdate() {
    if (fling_ != 0 && !pressed()) {
        const float dt = float(engine().time().unscaledDeltaTime);
        float span = overflow();
        float before = position();
        if (span > 0) setPosition(before - fling_ * dt / span);
        // The exponential keeps the slowing independent of the frame rate: at a decay of 3.5 about
        // half the speed is left after 0.2 s.
        fling_ *= std::exp(-flingDecay * dt);
        // Stopped by an end of the content, or slow enough to rest.
        if (span <= 0 || std::fabs(fling_) < 20 || position() == before) fling_ = 0;
    }
    // Needed without a glide too: the bar's value or the sizes can change without setPosition.
    apply();
}

void ScrollRect::pointerDown(Vec2 point) {
    Selectable::pointerDown(point);
    dragFrom_ = point;
    dragStart_ = position();
    lastPos_ = horizontal ? point.x : point.y;
    lastTime_ = engine().time().unscaledTime;
    velocity_ = 0;
    fling_ = 0;  // a finger catches a glide
}

void ScrollRect::pointerDrag(Vec2 point) {
    if (!pressed()) return;
    float at = horizontal ? point.x : point.y;
    double now = engine().time().unscaledTime;
    // With no time passed there is no speed to work out; lastPos_ stays, so the movement counts in
    // the next sample.
    if (now > lastTime_) {
        float v = float((at - lastPos_) / (now - lastTime_));
        velocity_ = 0.6f * v + 0.4f * velocity_;
        lastPos_ = at;
        lastTime_ = now;
    }
    float span = overflow();
    if (span <= 0) return;
    float moved = horizontal ? point.x - dragFrom_.x : point.y - dragFrom_.y;
    // Measured from where the press began, so clamping at an end adds up no error over a long
    // drag.
    setPosition(dragStart_ - moved / span);
}

void ScrollRect::pointerUp(Vec2 point, bool inside) {
    Selectable::pointerUp(point, inside);
    // A finger that had stopped before letting go leaves the view where it is.
    bool stillMoving = engine().time().unscaledTime - lastTime_ < 0.1;
    fling_ = stillMoving ? velocity_ : 0;
}

}  // namespace skid

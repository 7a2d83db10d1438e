#pragma once
// A scrolling view: its own rectangle is the viewport (give it a RectMask), `content` is the
// larger child that moves, and the linked scroll bar's value (0..1) says how far. Dragging the
// view's background scrolls it too; let go while moving, it glides on and slows to a stop.
#include "platform/core/SceneObject.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Selectable.h"

namespace skid {

class ScrollRect : public ComponentOf<ScrollRect, Selectable> {
    SKID_COMPONENT(ScrollRect)
public:
    Handle<SceneObject> content;
    Handle<ScrollBar> scrollbar;
    bool horizontal = true;
    float flingDecay = 3.5f;  // 1/s: how fast a glide slows

    // 0..1: how far the content has moved (the scroll bar's value when there is one).
    float position() const;
    void setPosition(float v);

    void onEnable() override { apply(); }
    void lateUpdate() override;
    void pointerDown(Vec2 point) override;
    void pointerDrag(Vec2 point) override;
    void pointerUp(Vec2 point, bool inside) override;
    float flingSpeed() const { return fling_; }
    // Scrolls just far enough that `r` (a canvas rectangle of something in the content) lies
    // inside the view: the keyboard's focus moving down a list.
    void reveal(const Rect& r);

    static void describe(TypeBuilder<ScrollRect>& t);

private:
    void apply();
    float overflow() const;  // how much larger the content is than the view
    float position_ = 0;
    Vec2 dragFrom_;
    float dragStart_ = 0;
    float lastPos_ = 0;    // the finger along the scroll axis at the last drag
    double lastTime_ = 0;  // and when
    float velocity_ = 0;   // canvas units a second the finger moves, smoothed
    float fling_ = 0;      // canvas units a second the content glides after a release
};

}  // namespace skid

#pragma once
// A scrolling view: its own rectangle is the viewport (give it a RectMask), `content` is the
// larger child that moves, and the linked scroll bar's value (0..1) says how far. Dragging the
// view's background scrolls it too.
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

    // 0..1: how far the content has moved (the scroll bar's value when there is one).
    float position() const;
    void setPosition(float v);

    void onEnable() override { apply(); }
    void lateUpdate() override;
    void pointerDown(Vec2 point) override;
    void pointerDrag(Vec2 point) override;

    static void describe(TypeBuilder<ScrollRect>& t);

private:
    void apply();
    float overflow() const;  // how much larger the content is than the view
    float position_ = 0;
    Vec2 dragFrom_;
    float dragStart_ = 0;
};

}  // namespace skid

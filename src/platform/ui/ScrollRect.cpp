#include "platform/ui/ScrollRect.h"

#include <algorithm>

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
    float offset = -overflow() * position();
    if (horizontal)
        rt->anchoredPosition.x = offset;
    else
        rt->anchoredPosition.y = offset;
}

void ScrollRect::lateUpdate() {
    apply();
}

void ScrollRect::pointerDown(Vec2 point) {
    Selectable::pointerDown(point);
    dragFrom_ = point;
    dragStart_ = position();
}

void ScrollRect::pointerDrag(Vec2 point) {
    if (!pressed()) return;
    float span = overflow();
    if (span <= 0) return;
    float moved = horizontal ? point.x - dragFrom_.x : point.y - dragFrom_.y;
    setPosition(dragStart_ - moved / span);
}

}  // namespace skid

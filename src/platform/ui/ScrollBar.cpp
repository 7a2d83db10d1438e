/*
 * Turns a press or drag on the track into a value from 0 to 1 and reports changes. Both pointer
 * handlers go through setFromPoint and then setValue, which fires the event only when the value
 * differs.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(ScrollBar)

void ScrollBar::describe(TypeBuilder<ScrollBar>& t) {
    t.field("value", [](const ScrollBar& s) { return FieldValue::ofNumber(s.value()); });
    t.field("size", &ScrollBar::size);
    t.op("setValue", ArgKind::Float, [](ScrollBar& s, const Value& v) { s.setValue(std::get<float>(v)); });
}

void ScrollBar::setValue(float v, bool notify) {
    // std::clamp would let NaN through, and NaN never equals value_, so each call would fire.
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.fire(value_);
}

void ScrollBar::setFromPoint(Vec2 point) {
    auto* rt = object()->getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    // The handle's centre can travel only this far. With size 0.2 the track is 0.8: a pointer at
    // 0.5 gives (0.5 - 0.1) / 0.8 = 0.5, and at 0.1 or less gives 0.
    float track = 1.0f - std::clamp(size, 0.0f, 1.0f);
    float t =
        vertical ? (r.h > 0 ? 1.0f - (point.y - r.y) / r.h : 0.0f) : (r.w > 0 ? (point.x - r.x) / r.w : 0.0f);
    // The handle's centre follows the pointer.
    float v = track > 0 ? (t - size * 0.5f) / track : 0.0f;
    setValue(v);
}

void ScrollBar::pointerDown(Vec2 point) {
    Selectable::pointerDown(point);
    setFromPoint(point);
}

void ScrollBar::pointerDrag(Vec2 point) {
    if (pressed()) setFromPoint(point);
}

}  // namespace skid

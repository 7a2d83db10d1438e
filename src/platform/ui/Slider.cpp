/*
 * Maps a point on the widget's box to a value between minValue and maxValue and fires events for
 * press, change and release. Pointer handlers and scripts share setValue, which clamps, rounds and
 * drops calls that change nothing, so listeners hear only real changes.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(Slider)

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("value", [](const Slider& s) { return FieldValue::ofNumber(s.value()); });
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("interactable", &Slider::interactable);
    t.op("setValue", ArgKind::Float, [](Slider& s, const Value& v) { s.setValue(std::get<float>(v)); });
}

void Slider::setValue(float v, bool notify) {
    // The limits may be given in reverse; std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.fire(value_);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setFromPoint(Vec2 point) {
    auto* rt = object()->getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    float t =
        vertical ? (r.h > 0 ? 1.0f - (point.y - r.y) / r.h : 0.0f) : (r.w > 0 ? (point.x - r.x) / r.w : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    // Interpolates from minValue, so reversed limits reverse the direction. With 0 to 10 and whole
    // numbers, t = 0.37 gives 3.7, stored as 4.
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::pointerDown(Vec2 point) {
    Selectable::pointerDown(point);
    // Listeners hear the press before the value jumps to the pointer.
    onPress.fire();
    setFromPoint(point);
}

void Slider::pointerDrag(Vec2 point) {
    if (pressed()) setFromPoint(point);
}

void Slider::pointerUp(Vec2 point, bool inside) {
    // Read before the base class clears it, so a release without a live press fires nothing.
    bool was = pressed();
    Selectable::pointerUp(point, inside);
    if (was) onRelease.fire();
}

}  // namespace skid

/*
 * Keeps the chosen index within the options and works out where the open list lies. A release
 * inside toggles the list, and setting a value closes it. The list rectangle is cut into equal
 * rows, and finding the option at a point tests those same rows.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(Dropdown)

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
    t.field("value", [](const Dropdown& d) { return FieldValue::ofNumber(d.value()); });
    t.field("selected", [](const Dropdown& d) { return FieldValue::ofText(d.selectedText()); });
    t.op("setValue", ArgKind::Int, [](Dropdown& d, const Value& v) { d.setValue(std::get<int>(v)); });
}

void Dropdown::setValue(int v, bool notify) {
    int last = options.empty() ? 0 : int(options.size()) - 1;
    v = std::clamp(v, 0, last);
    // Comes before the equality test, so choosing the current option again still closes the list.
    expanded = false;
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.fire(value_);
}

const std::string& Dropdown::selectedText() const {
    static const std::string none;
    // The options are public and may shrink after a choice; an index past their end gives the
    // empty text.
    return value_ >= 0 && size_t(value_) < options.size() ? options[size_t(value_)] : none;
}

void Dropdown::pointerUp(Vec2 point, bool inside) {
    bool was = pressed();
    Selectable::pointerUp(point, inside);
    if (was && inside && interactable) expanded = !expanded;
}

Rect Dropdown::listRect() const {
    auto* rt = object()->getComponent<RectTransform>();
    if (!rt || options.empty()) return {};
    Rect r = rt->rect();
    float h = r.h * float(options.size());
    float y = r.y + r.h;
    // A box at y 600, 40 high, with 5 options needs 640 to 840, past 720, so the list starts at
    // 400. Without room above either, it stays below.
    if (y + h > CanvasSize::kHeight && r.y - h >= 0) y = r.y - h;
    return {r.x, y, r.w, h};
}

Rect Dropdown::optionRect(int index) const {
    Rect l = listRect();
    // This also catches an empty list before the division by its size.
    if (index < 0 || size_t(index) >= options.size()) return {};
    float row = l.h / float(options.size());
    return {l.x, l.y + row * float(index), l.w, row};
}

int Dropdown::optionAt(Vec2 point) const {
    for (int i = 0; size_t(i) < options.size(); ++i)
        if (optionRect(i).contains(point)) return i;
    return -1;
}

}  // namespace skid

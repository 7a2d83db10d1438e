#include "platform/ui/Dropdown.h"

#include <algorithm>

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
    expanded = false;
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.fire(value_);
}

const std::string& Dropdown::selectedText() const {
    static const std::string none;
    return value_ >= 0 && size_t(value_) < options.size() ? options[size_t(value_)] : none;
}

void Dropdown::pointerUp(Vec2 point, bool inside) {
    bool was = pressed();
    Selectable::pointerUp(point, inside);
    if (was && inside && interactable) expanded = !expanded;
}

}  // namespace skid

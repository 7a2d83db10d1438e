#pragma once
#include <string>
#include <vector>

#include "platform/ui/Binding.h"
#include "platform/ui/Selectable.h"

namespace skid {

class Dropdown : public ComponentOf<Dropdown, Selectable> {
    SKID_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    UiEvent onValueChanged;  // passes the chosen index as an int
    bool expanded = false;   // the option list is open

    int value() const { return value_; }
    // Clamps to the options; fires onValueChanged when the choice changed.
    void setValue(int v, bool notify = true);
    const std::string& selectedText() const;

    void pointerUp(Vec2 point, bool inside) override;

    // The open option list: under the dropdown, one row of the dropdown's height per option
    // (above it when it would leave the canvas). Presses and drawing use the same rows.
    Rect listRect() const;
    Rect optionRect(int index) const;
    // The option row at a canvas point, or -1.
    int optionAt(Vec2 point) const;

    static void describe(TypeBuilder<Dropdown>& t);

private:
    int value_ = 0;
};

}  // namespace skid

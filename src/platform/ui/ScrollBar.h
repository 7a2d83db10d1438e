#pragma once
#include "platform/ui/Binding.h"
#include "platform/ui/Selectable.h"

namespace skid {

class ScrollBar : public ComponentOf<ScrollBar, Selectable> {
    SKID_COMPONENT(ScrollBar)
public:
    float size = 0.2f;       // the handle's share of the track, 0..1
    bool vertical = false;   // vertical bars have value 1 at the top
    UiEvent onValueChanged;  // passes the new value as a float

    float value() const { return value_; }
    void setValue(float v, bool notify = true);

    void pointerDown(Vec2 point) override;
    void pointerDrag(Vec2 point) override;

    static void describe(TypeBuilder<ScrollBar>& t);

private:
    void setFromPoint(Vec2 point);
    float value_ = 0;
};

}  // namespace skid

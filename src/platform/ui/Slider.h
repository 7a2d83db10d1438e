#pragma once
#include "platform/ui/Binding.h"
#include "platform/ui/Selectable.h"

namespace skid {

class Slider : public ComponentOf<Slider, Selectable> {
    SKID_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;   // bottom is minValue when vertical, left when horizontal
    UiEvent onValueChanged;  // passes the new value as a float
    UiEvent onPress;
    UiEvent onRelease;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); fires onValueChanged when the value changed.
    void setValue(float v, bool notify = true);
    float normalizedValue() const;

    void pointerDown(Vec2 point) override;
    void pointerDrag(Vec2 point) override;
    void pointerUp(Vec2 point, bool inside) override;

    static void describe(TypeBuilder<Slider>& t);

private:
    void setFromPoint(Vec2 point);
    float value_ = 0;
};

}  // namespace skid

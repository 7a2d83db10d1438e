#pragma once
// Keeps a colour picker that rides on the garage camera inside the view: on a canvas
// narrower than 16:9 it shrinks and moves in so that it keeps its place at the view's right
// edge instead of running off it. Made by the customisation builder on each picker's root.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class PickerFraming : public ComponentOf<PickerFraming> {
    SKID_COMPONENT(PickerFraming)
public:
    static constexpr float kReferenceAspect = 16.0f / 9.0f;  // the shape the picker was placed for

    void awake() override;
    void lateUpdate() override;

    static void describe(TypeBuilder<PickerFraming>& t) { t.field("scale", &PickerFraming::scale); }

    float scale = 1;  // how much it shrank for this canvas

private:
    Vec3 basePosition_, baseScale_{1, 1, 1};
};

}  // namespace skid

#pragma once
// Shrinks its object, drawn and pressed alike, so that its rectangle fits across its parent:
// `margin` from each edge, and `reserveLeft` / `reserveRight` more kept free beside it (for a
// title, say). It never grows past its own size. For a row written for the 16:9 canvas that a
// 4:3 one cannot hold at full size. `uniform` keeps the aspect (text shrinks too); without it
// only the width shrinks, so buttons keep their height and text its size. It shrinks towards
// `pivotX` of its rectangle (0 left edge, 1 right edge). It owns the object's local scale and
// the shift of its anchored position that the pivot asks for.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class FitWidth : public ComponentOf<FitWidth> {
    SKID_COMPONENT(FitWidth)
public:
    float margin = 20;
    float reserveLeft = 0, reserveRight = 0;
    bool uniform = true;
    float pivotX = 0.5f;

    void onEnable() override { fit(); }
    void lateUpdate() override { fit(); }
    // Sets the scale for the canvas as it is now.
    void fit();
    float scale() const { return scale_; }

    static void describe(TypeBuilder<FitWidth>& t) {
        t.field("margin", &FitWidth::margin).field("scale", [](const FitWidth& f) {
            return FieldValue::ofNumber(double(f.scale_));
        });
    }

private:
    float scale_ = 1;
    float shift_ = 0;  // what fit() added to the anchored position's x
};

}  // namespace skid

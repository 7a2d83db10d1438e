#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace skid {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public ComponentOf<Image, Graphic> {
    SKID_COMPONENT(Image)
public:
    std::string sprite;       // texture name; empty draws a flat rectangle in `color`
    float fillAmount = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::None;
    bool fillClockwise = true;
    float cornerRadius = 0;  // rounded corners, in canvas units
    bool preserveAspect = false;

    void setFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }

    static void describe(TypeBuilder<Image>& t) {
        t.field("fillAmount", &Image::fillAmount);
        t.field("color", &Image::color);
        t.field("sprite", &Image::sprite);
        t.op("setFillAmount", &Image::setFillAmount);
    }
};

}  // namespace skid

#pragma once
// The root of a UI tree. Canvases draw in sortOrder (higher on top); inside a canvas, later
// siblings draw over earlier ones.
#include "platform/core/Component.h"

namespace skid {

class Canvas : public ComponentOf<Canvas> {
    SKID_COMPONENT(Canvas)
public:
    int sortOrder = 0;
    static void describe(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sortOrder); }
};

}  // namespace skid

#pragma once
// Clips its children to its own rectangle, for drawing and for presses (scroll views).
#include "platform/core/Component.h"

namespace skid {

class RectMask : public ComponentOf<RectMask> {
    SKID_COMPONENT(RectMask)
};

}  // namespace skid

#pragma once
// A soft dark patch under an object, for renderers too slow to draw real shadows: an ellipse
// of `size` (across, along) metres on the object's ground plane, turned with its heading and
// faded as the object tilts or rises off it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class BlobShadow : public ComponentOf<BlobShadow> {
    SKID_COMPONENT(BlobShadow)
public:
    Vec2 size{2, 4};
    float opacity = 0.6f;
    static void describe(TypeBuilder<BlobShadow>& t) { t.field("opacity", &BlobShadow::opacity); }
};

}  // namespace skid

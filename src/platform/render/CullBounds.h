#pragma once
// A box, in its object's own space, that holds everything drawn under the object: the render
// list tests it against the view and the far distance once, and walks the subtree only when it
// is seen. Meant for still groups such as the world's cells, built once; a camera or light
// under it is not seen while it is culled, so those stay outside. fit() sets the box from the
// renderers under the object as they stand.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class CullBounds : public ComponentOf<CullBounds> {
    SKID_COMPONENT(CullBounds)
public:
    Vec3 min, max;
    uint32_t layers = 0;  // a bit for each layer drawn under it: the farthest of their cull distances holds

    // Holds the bounding sphere of every renderer with a mesh under the object (so that the box
    // culls nothing an object's own test would keep); false when there is none.
    bool fit();
    static void describe(TypeBuilder<CullBounds>& t);
};

}  // namespace skid

#pragma once
// Levels of detail for the renderers under an object: the render list picks a level each frame
// from how tall the group's sphere (`centre`, `radius`, in the object's space) stands on screen,
// and draws only the renderers whose `lodLevels` hold it. Level i is drawn while the sphere
// covers at least `screenSizes[i]` of half the view's height; past the last size, the last
// level (screenSizes.size()). Renderers outside any group draw at every level.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class LodGroup : public ComponentOf<LodGroup> {
    SKID_COMPONENT(LodGroup)
public:
    Vec3 centre;
    float radius = 1;
    std::vector<float> screenSizes;  // falling: the least size for level 0, 1, ...

    // The level for a sphere covering `size` of half the view's height.
    int levelFor(float size) const;
    static void describe(TypeBuilder<LodGroup>& t);
};

}  // namespace skid

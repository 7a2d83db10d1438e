/*
 * Picks a detail level by counting the leading thresholds above the size: with {0.5, 0.2}, 0.3
 * gives 1.
 */
#include "platform/render/LodGroup.h"

namespace skid {

SKID_REGISTER_COMPONENT(LodGroup)

int LodGroup::levelFor(float size) const {
    int level = 0;
    while (level < int(screenSizes.size()) && size < screenSizes[size_t(level)]) ++level;
    return level;
}

void LodGroup::describe(TypeBuilder<LodGroup>& t) {
    t.field("radius", &LodGroup::radius);
}

}  // namespace skid

#pragma once
// Places its widget by its object's local position, as a phone engine's UI does: x to the
// right and y upwards from the centre of the parent's rectangle. The drift bonus label is
// moved this way (drift scoring sets it to (0, 119, 0) and flies it off to x = 500). Runs after
// the tweens, in lateUpdate.
#include "platform/core/Component.h"

namespace skid {

class HudSlide : public ComponentOf<HudSlide> {
    SKID_COMPONENT(HudSlide)
public:
    void lateUpdate() override;
    static void describe(TypeBuilder<HudSlide>&) {}
};

}  // namespace skid

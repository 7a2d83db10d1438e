#pragma once
// A spinning part (a fan, a wheel of a sign): 480 degrees a second about its own z axis.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class Rotator : public ComponentOf<Rotator> {
    SKID_COMPONENT(Rotator)
public:
    void update() override;
    static void describe(TypeBuilder<Rotator>&) {}
};

}  // namespace skid

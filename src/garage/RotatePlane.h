#pragma once
// Turns the showroom stand: half a degree a frame about its own vertical axis.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class RotatePlane : public ComponentOf<RotatePlane> {
    SKID_COMPONENT(RotatePlane)
public:
    float degreesPerFrame = -0.5f;
    void update() override { transform().rotate({0, degreesPerFrame, 0}); }
};

}  // namespace skid

#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

// Turns its object at a constant rate (degrees a second) about its vertical axis.
class MenuCamRotator : public ComponentOf<MenuCamRotator> {
    SKID_COMPONENT(MenuCamRotator)
public:
    float speed = 10.0f;
    void update() override;
    static void describe(TypeBuilder<MenuCamRotator>& t) { t.field("speed", &MenuCamRotator::speed); }
};

}  // namespace skid

/*
 * Scales each turn by the frame time, so the speed does not depend on frame rate.
 */
#include "garage/MenuCamRotator.h"

#include "platform/core/Engine.h"

namespace skid {

SKID_REGISTER_COMPONENT(MenuCamRotator)

void MenuCamRotator::update() {
    transform().rotate({0, speed * float(engine().time().deltaTime), 0});
}

}  // namespace skid

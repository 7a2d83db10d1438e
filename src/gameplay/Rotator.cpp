/*
 * Turns its object by an angle scaled with deltaTime, whatever the frame rate.
 */
#include "gameplay/Rotator.h"

#include "platform/core/Engine.h"

namespace skid {

SKID_REGISTER_COMPONENT(Rotator)

void Rotator::update() {
    transform().rotate({0, 0, 480.0f * float(engine().time().deltaTime)});
}

}  // namespace skid

/*
 * Writes the trap's speed on its signs and publishes the trap through instance, both at start.
 */
#include "gameplay/speed_capture.h"

#include <string>

namespace skid {

SKID_REGISTER_COMPONENT(speed_capture)

Handle<speed_capture> speed_capture::instance;

void speed_capture::describe(TypeBuilder<speed_capture>& t) {
    t.field("speedvalve", &speed_capture::speedvalve).field("speedreward", &speed_capture::speedreward);
    t.instance(&speed_capture::instance);
}

void speed_capture::start() {
    instance = this;
    // Built once, so a later change to speedvalve does not reach the signs.
    std::string sign = std::to_string(speedvalve) + " KMPH";
    if (TextLabel* s = speed.get()) s->text = sign;
    if (TextLabel* s = speed1.get()) s->text = sign;
}

}  // namespace skid

#pragma once
// What a course's data tells a driver about a gate or a racing-line hint beyond where it is:
// the speed to pass it at, at most (over a ramp, the speed that lands the jump on the next
// deck; before a deck's end, one that leaves room to stop). The world builder puts it on the
// gates and hints that carry one; the autopilot reads it.
#include "platform/core/Component.h"

namespace skid {

class CourseHint : public ComponentOf<CourseHint> {
    SKID_COMPONENT(CourseHint)
public:
    float speed = 0;  // m/s, at most, from here to the next hint or gate
    static void describe(TypeBuilder<CourseHint>& t);
};

}  // namespace skid

/*
 * Registers the hint component and describes its speed field by name.
 */
#include "content/world/CourseHint.h"

namespace skid {

SKID_REGISTER_COMPONENT(CourseHint)

void CourseHint::describe(TypeBuilder<CourseHint>& t) {
    t.field("speed", &CourseHint::speed);
}

}  // namespace skid

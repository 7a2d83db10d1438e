#include "garage/RotatePlane.h"

namespace skid {

SKID_REGISTER_COMPONENT(RotatePlane)

}  // namespace skid

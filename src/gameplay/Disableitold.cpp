/*
 * Registers the component; its behaviour is all inline in the header.
 */
#include "gameplay/Disableitold.h"

namespace skid {

SKID_REGISTER_COMPONENT(Disableitold)

}  // namespace skid

/*
 * Registers its own object with the engine to outlive scene loads, then renames it.
 */
#include "shell/DoNotDestroyOnLoad.h"

#include "platform/core/Engine.h"

namespace skid {

SKID_REGISTER_COMPONENT(DoNotDestroyOnLoad)

void DoNotDestroyOnLoad::SetDontDestroy() {
    engine().keepAcrossLoads(object());
    object()->setName("Player");
}

}  // namespace skid

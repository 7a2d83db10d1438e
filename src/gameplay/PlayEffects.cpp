/*
 * Switches on a box's break effect when asked, and lists that operation, the effect and the shared
 * instance in the type's description.
 */
#include "gameplay/PlayEffects.h"

namespace skid {

SKID_REGISTER_COMPONENT(PlayEffects)

Handle<PlayEffects> PlayEffects::instance;

void PlayEffects::describe(TypeBuilder<PlayEffects>& t) {
    t.op("playwoodeneffect", &PlayEffects::playwoodeneffect);
    t.field("woodeneffect", &PlayEffects::woodeneffect);
    t.instance(&PlayEffects::instance);
}

void PlayEffects::playwoodeneffect() {
    setActive(woodeneffect, true);
}

}  // namespace skid

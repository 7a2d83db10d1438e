#include "gameplay/Basecheck.h"

#include "gameplay/Flipcheck.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace skid {

SKID_REGISTER_COMPONENT(Basecheck)

void Basecheck::describe(TypeBuilder<Basecheck>& t) {
    t.op("Checklanded", &Basecheck::Checklanded).op("closejump", &Basecheck::closejump);
    t.field("hit", &Basecheck::hit);
}

void Basecheck::update() {
    Playarea* hud = Playarea::instance.get();
    if (!hud) return;  // the sensor only works in the gameplay scene
    RaycastHit ground;
    // The car's own colliders are not ground; trigger volumes are not either.
    Rigidbody* own = object()->root()->getComponent<Rigidbody>();
    hit = PhysicsWorld::of(engine()).raycast(transform().position(), transform().up(), ground, 1.0f,
                                             PhysicsWorld::kDefaultRaycastLayers, false, own);
    if (hit) {
        invoke("Checklanded", 0.25);  // one in every such frame
    } else if (!(Flipcheck::instance.get() && Flipcheck::instance->carfliped) &&
               PlayerCar::speedKmh() > 25.0f) {
        hud->isinair = true;
        hud->landed = false;
    }
}

void Basecheck::Checklanded() {
    if (Playarea* hud = Playarea::instance.get()) hud->isinair = false;
    invoke("closejump", 0.25);
}

void Basecheck::closejump() {
    if (Playarea* hud = Playarea::instance.get()) hud->closejumpdisplay();
}

}  // namespace skid

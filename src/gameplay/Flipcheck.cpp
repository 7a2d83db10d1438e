/*
 * Detects a car lying on its roof by casting a one-unit ray along this object's own up direction
 * each frame. A hit marks the car as landed and flipped and schedules the reset through
 * VehicleRecovery.
 */
#include "gameplay/Flipcheck.h"

#include "gameplay/Playarea.h"
#include "gameplay/VehicleRecovery.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace skid {

SKID_REGISTER_COMPONENT(Flipcheck)

Handle<Flipcheck> Flipcheck::instance;

void Flipcheck::describe(TypeBuilder<Flipcheck>& t) {
    t.op("callflipreset", &Flipcheck::callflipreset);
    t.field("hit", &Flipcheck::hit).field("carfliped", &Flipcheck::carfliped);
    t.instance(&Flipcheck::instance);
}

void Flipcheck::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void Flipcheck::update() {
    Playarea* hud = Playarea::instance.get();
    if (!hud) return;
    RaycastHit roof;
    Rigidbody* own = object()->root()->getComponent<Rigidbody>();
    hit = PhysicsWorld::of(engine()).raycast(transform().position(), transform().up(), roof, 1.0f,
                                             PhysicsWorld::kDefaultRaycastLayers, false, own);
    if (!hit) return;
    // DriftScoring ignores sections while isinair is set, so a car touching with its roof no
    // longer counts as flying.
    hud->isinair = false;
    hud->landed = true;
    carfliped = true;
    // Losing contact doesn't cancel the call, so even a brief touch leads to a reset 1.25 s later.
    invoke("callflipreset", 1.25);  // one in every touching frame
}

void Flipcheck::callflipreset() {
    if (VehicleRecovery* r = VehicleRecovery::instance.get()) r->flipResetCar();
    // Cleared even when there is no VehicleRecovery to do the reset.
    carfliped = false;
}

}  // namespace skid

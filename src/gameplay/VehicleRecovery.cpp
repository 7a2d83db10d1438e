/*
 * Measures the distance driven and rights the player's car, either after a delay or at once. The
 * delayed way gathers time in the controller's resetTime over repeated flipResetCar() calls, so
 * that timer is shared state; the controller is looked up on the same object each time.
 */
#include "gameplay/VehicleRecovery.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Playarea.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleRecovery)

Handle<VehicleRecovery> VehicleRecovery::instance;

void VehicleRecovery::describe(TypeBuilder<VehicleRecovery>& t) {
    t.op("flipResetCar", &VehicleRecovery::flipResetCar)
        .op("resetbtn", &VehicleRecovery::resetbtn)
        .op("PutOnRoof", &VehicleRecovery::PutOnRoof)
        .op("SetHeading", &VehicleRecovery::SetHeading);
    t.field("distance", &VehicleRecovery::distance).field("resetTime", [](const VehicleRecovery& r) {
        VehicleController* vc = r.controller();
        return FieldValue::ofNumber(vc ? vc->resetTime : 0);
    });
    // How far the car is from upright, in degrees (0 upright, 180 on its roof).
    t.field("tilt", [](const VehicleRecovery& r) {
        // Rounding can push the value just past 1, where acos has no result, hence the clamp.
        float up = r.transform().up().y;
        return FieldValue::ofNumber(std::acos(std::clamp(up, -1.0f, 1.0f)) * kDegreesPerRadian);
    });
    t.field("heading", [](const VehicleRecovery& r) {
        // Measured from +z towards +x: a car facing +x reads 90.
        Vec3 f = r.transform().forward();
        return FieldValue::ofNumber(std::atan2(f.x, f.z) * kDegreesPerRadian);
    });
    t.field("height",
            [](const VehicleRecovery& r) { return FieldValue::ofNumber(r.transform().position().y); });
    t.instance(&VehicleRecovery::instance);
}

void VehicleRecovery::onDestroy() {
    if (instance.get() == this) instance.reset();
}

VehicleController* VehicleRecovery::controller() const {
    return object()->getComponent<VehicleController>();
}

// Counts only while a HUD exists. At 72 km/h a frame of 0.02 s adds 72 x 0.02 / 3600 = 0.0004 km.
void VehicleRecovery::update() {
    if (!Playarea::instance.get()) return;
    VehicleController* vc = controller();
    if (!vc) return;
    // km/h times hours of this frame.
    distance += vc->speed() * float(engine().time().smoothDeltaTime / 60.0 / 60.0);
}

// Each call adds one frame's time, so it is meant to be called once per frame while the car lies
// over. At 0.02 s a frame, the car is righted after about 150 calls, when the timer passes 3 s.
// Clearing isinair stops the HUD from counting the time as a jump.
void VehicleRecovery::flipResetCar() {
    if (Playarea* hud = Playarea::instance.get()) hud->isinair = false;
    VehicleController* vc = controller();
    if (!vc) return;
    vc->resetTime += float(engine().time().deltaTime);
    if (vc->resetTime > 3.0f) {
        vc->resetUpright(3.0f);
        vc->resetTime = 0;
    }
}

void VehicleRecovery::PutOnRoof() {
    VehicleController* vc = controller();
    Rigidbody* rb = vc ? vc->body() : nullptr;
    if (!rb) return;
    Vec3 f = transform().forward();
    float heading = std::atan2(f.x, f.z) * kDegreesPerRadian;
    // The heading is kept and only the roll is set to 180. The velocities are cleared next, or the
    // car would carry its old motion into the new pose.
    rb->teleport(transform().position() + Vec3{0, 1.0f, 0}, Quat::euler(0, heading, 180));
    rb->setVelocity({});
    rb->setAngularVelocity({});
}

void VehicleRecovery::SetHeading(float degrees) {
    VehicleController* vc = controller();
    Rigidbody* rb = vc ? vc->body() : nullptr;
    if (!rb) return;
    rb->teleport(transform().position(), Quat::euler(0, degrees, 0));
    rb->setVelocity({});
    rb->setAngularVelocity({});
    // The driving camera turns only with a moving car; put it behind the new heading.
    if (VehicleCamera* cam = VehicleCamera::instance.get()) cam->snap();
}

// Acts at once, without waiting for resetTime or clearing it here.
void VehicleRecovery::resetbtn() {
    if (VehicleController* vc = controller()) vc->resetUpright(3.0f);
}

}  // namespace skid

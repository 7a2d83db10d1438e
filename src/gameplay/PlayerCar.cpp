/*
 * Passes each request on to the current vehicle controller, looked up anew on every call, so a
 * replaced car is picked up and a missing one is tolerated.
 */
#include "gameplay/PlayerCar.h"

#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDashboard.h"

namespace skid {

VehicleController* PlayerCar::controller() {
    return VehicleController::instance.get();
}

void PlayerCar::freeze(bool kinematic) {
    if (VehicleController* vc = controller()) vc->setKinematic(kinematic);
}

bool PlayerCar::frozen() {
    VehicleController* vc = controller();
    return vc && vc->kinematic();
}

// The override replaces the driver's input until it is cleared, so each hold needs a matching call
// with false.
void PlayerCar::holdControls(bool on) {
    VehicleController* vc = controller();
    if (!vc) return;
    if (!on) {
        vc->clearInputOverride();
        return;
    }
    DriverInput held;
    held.handbrake = true;
    vc->setInputOverride(held);
}

void PlayerCar::resetbtn() {
    if (VehicleController* vc = controller()) vc->resetUpright(3.0f);
}

// The test override wins even when a dashboard exists.
float PlayerCar::speedKmh() {
    if (speedOverride) return *speedOverride;
    VehicleDashboard* d = VehicleDashboard::instance.get();
    return d ? d->speed : 0.0f;
}

}  // namespace skid

/*
 * Looks up a vehicle through findcar, which start schedules one second ahead, and copies its speed
 * every frame; while the handle is empty carSpeed keeps its last value.
 */
#include "gameplay/CarNeedle.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(CarNeedle)

Handle<CarNeedle> CarNeedle::_instance;

void CarNeedle::describe(TypeBuilder<CarNeedle>& t) {
    t.op("findcar", &CarNeedle::findcar);
    t.field("carSpeed", &CarNeedle::carSpeed);
}

void CarNeedle::findcar() {
    mycar = engine().findComponent<VehicleController>();
}

void CarNeedle::update() {
    if (VehicleController* vc = mycar.get()) carSpeed = vc->speed();
}

}  // namespace skid

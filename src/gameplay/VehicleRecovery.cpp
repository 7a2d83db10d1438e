#include "gameplay/VehicleRecovery.h"

#include "gameplay/Playarea.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleRecovery)

Handle<VehicleRecovery> VehicleRecovery::instance;

void VehicleRecovery::describe(TypeBuilder<VehicleRecovery>& t) {
    t.op("flipResetCar", &VehicleRecovery::flipResetCar).op("resetbtn", &VehicleRecovery::resetbtn);
    t.field("distance", &VehicleRecovery::distance).field("resetTime", [](const VehicleRecovery& r) {
        VehicleController* vc = r.controller();
        return FieldValue::ofNumber(vc ? vc->resetTime : 0);
    });
    t.instance(&VehicleRecovery::instance);
}

void VehicleRecovery::onDestroy() {
    if (instance.get() == this) instance.reset();
}

VehicleController* VehicleRecovery::controller() const {
    return object()->getComponent<VehicleController>();
}

void VehicleRecovery::update() {
    if (!Playarea::instance.get()) return;
    VehicleController* vc = controller();
    if (!vc) return;
    // km/h times hours of this frame.
    distance += vc->speed() * float(engine().time().smoothDeltaTime / 60.0 / 60.0);
}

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

void VehicleRecovery::resetbtn() {
    if (VehicleController* vc = controller()) vc->resetUpright(3.0f);
}

}  // namespace skid

// What the garage asks of the shown car's vehicle: its body's physics state, its wheels and
// its stance.
#include <algorithm>

#include "garage/CarSelectionHandler.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleTuning.h"

namespace skid {

namespace {

VehicleController* shownVehicle(const Handle<SceneObject>& car) {
    SceneObject* o = car.get();
    return o ? o->getComponentInChildren<VehicleController>(true) : nullptr;
}

template <class T>
const T* at(const std::vector<T>& v, int i) {
    return i >= 0 && size_t(i) < v.size() ? &v[size_t(i)] : nullptr;
}

}  // namespace

void CarSelectionHandler::setCarKinematic(bool kinematic) {
    if (VehicleController* v = shownVehicle(mycar)) {
        // The shown car is the one the garage's tuning acts on.
        VehicleRegistry::registerPlayerVehicle(v);
        v->setKinematic(kinematic);
    }
}

void CarSelectionHandler::SetWheels() {
    VehicleController* v = VehicleRegistry::activePlayerVehicle();
    if (!v) return;
    const int32_t* wheel = at(wheelvalueArray, carIndex);
    VehicleTuning::changeWheels(v, wheel ? *wheel : 0);
}

void CarSelectionHandler::SetWheelCamberAndHeightValues() {
    const float* camber = at(camberTuningValues, carIndex);
    const float* height = at(heightTuningValues, carIndex);
    fitStance(VehicleRegistry::activePlayerVehicle(), camber ? *camber : 0.2f, height ? *height : 50.0f);
}

// The first-run record holds slider units (50); a bought height is in metres (slider value /
// 250). An unbought entry reads the way the slider would; an old save's 0 is the lowest the
// car can go.
float CarSelectionHandler::rideHeight(float heightRecord) {
    float h = heightRecord > 1.0f ? heightRecord / 250.0f : heightRecord;
    return std::clamp(h, VehicleController::kMinSuspension, VehicleController::kMaxSuspension);
}

// A bought ride height counts from the first set-up after a restart too, not only once one
// has been bought in this run.
void CarSelectionHandler::fitStance(VehicleController* v, float camber, float heightRecord) {
    if (!v) return;
    VehicleTuning::setFrontCamber(v, camber);
    VehicleTuning::setRearCamber(v, camber);
    const float h = rideHeight(heightRecord);
    VehicleTuning::setFrontSuspensionDistance(v, h);
    VehicleTuning::setRearSuspensionDistance(v, h);
}

}  // namespace skid

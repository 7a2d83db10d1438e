// What the garage asks of the shown car's vehicle: its body's physics state, its wheels and
// its stance.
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
    VehicleController* v = VehicleRegistry::activePlayerVehicle();
    if (!v) return;
    const float* camber = at(camberTuningValues, carIndex);
    float c = camber ? *camber : 0.2f;
    VehicleTuning::setFrontCamber(v, c);
    VehicleTuning::setRearCamber(v, c);
    float h = 0.2f;
    if (isHeightvalueChanged)
        if (const float* height = at(heightTuningValues, carIndex)) {
            // The first-run record holds slider units (50); a bought height is in metres
            // (slider value / 250). Read an unbought entry the way the slider would.
            h = *height > 1.0f ? *height / 250.0f : *height;
        }
    VehicleTuning::setFrontSuspensionDistance(v, h);
    VehicleTuning::setRearSuspensionDistance(v, h);
}

}  // namespace skid

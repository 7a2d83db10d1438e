/*
 * Forwards tuning requests to the car's controller, which does the work; nothing is stored here.
 */
#include "platform/vehicle/VehicleTuning.h"

#include "platform/vehicle/VehicleController.h"

namespace skid {

void VehicleTuning::changeWheels(VehicleController* vehicle, int catalogueIndex) {
    if (vehicle) vehicle->setWheelModel(catalogueIndex);
}

void VehicleTuning::setFrontCamber(VehicleController* vehicle, float degrees) {
    // The flag picks the axle, true for the front and false for the rear, in the suspension calls
    // as well.
    if (vehicle) vehicle->setCamber(true, degrees);
}

void VehicleTuning::setRearCamber(VehicleController* vehicle, float degrees) {
    if (vehicle) vehicle->setCamber(false, degrees);
}

void VehicleTuning::setFrontSuspensionDistance(VehicleController* vehicle, float metres) {
    if (vehicle) vehicle->setSuspensionDistance(true, metres);
}

void VehicleTuning::setRearSuspensionDistance(VehicleController* vehicle, float metres) {
    if (vehicle) vehicle->setSuspensionDistance(false, metres);
}

void VehicleTuning::repair(VehicleController* vehicle) {
    if (vehicle) vehicle->repair();
}

}  // namespace skid

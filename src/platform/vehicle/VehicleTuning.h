#pragma once
// The tuning operations the garage uses on a car (usually the active player vehicle of
// VehicleRegistry): fit a catalogue wheel model, set camber and suspension travel per axle,
// and undo the damage. A null vehicle is a no-op, so a page without a car changes nothing.
namespace skid {

class VehicleController;

class VehicleTuning {
public:
    // Fits the catalogue's model at `catalogueIndex` to all four wheels (model 0 for an index
    // outside the catalogue). The car shows and drives on it from then on.
    static void changeWheels(VehicleController* vehicle, int catalogueIndex);
    // Camber in degrees (tops of the wheels leaning in), at once.
    static void setFrontCamber(VehicleController* vehicle, float degrees);
    static void setRearCamber(VehicleController* vehicle, float degrees);
    // Suspension travel in metres; the ride height follows it at once.
    static void setFrontSuspensionDistance(VehicleController* vehicle, float metres);
    static void setRearSuspensionDistance(VehicleController* vehicle, float metres);
    static void repair(VehicleController* vehicle);
};

}  // namespace skid

#pragma once
// The active player vehicle: the car that customisation and tuning act on. Each car's
// controller takes the place when it is created, so it is always the newest car; it goes
// empty when that car is destroyed.
#include "platform/core/Handle.h"
#include "platform/core/TypeInfo.h"

namespace skid {

class VehicleController;

class VehicleRegistry {
public:
    static constexpr const char* typeName() { return "VehicleRegistry"; }

    static VehicleController* activePlayerVehicle() { return active_.get(); }
    static void registerPlayerVehicle(VehicleController* vehicle) { active_ = vehicle; }

    static void describe(TypeBuilder<VehicleRegistry>& t);

private:
    static Handle<VehicleController> active_;
};

}  // namespace skid

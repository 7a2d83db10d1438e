#pragma once
// The speed mirror: copies the first car's speed (km/h) for dials that are not the dashboard.
#include "platform/core/Component.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

class VehicleController;  // complete in the source

class CarNeedle : public ComponentOf<CarNeedle> {
    SKID_COMPONENT(CarNeedle)
public:
    static Handle<CarNeedle> _instance;  // nothing sets it
    float carSpeed = 0;
    Handle<VehicleController> mycar;

    void start() override { invoke("findcar", 1.0); }
    void update() override;
    void findcar();
    static void describe(TypeBuilder<CarNeedle>& t);
};

}  // namespace skid

#pragma once
// The game's additions to the player car's controller, on the car's root next to its
// VehicleController: the distance driven in this scene (kilometres, counted while the HUD
// exists), one step of the automatic righting after the car has lain on its roof, and the
// immediate righting. The platform's own automatic reset stays off (GameManager turns it off
// when it places the car); the righting here uses the controller's reset timer.
#include "platform/core/Component.h"

namespace skid {

class VehicleController;

class VehicleRecovery : public ComponentOf<VehicleRecovery> {
    SKID_COMPONENT(VehicleRecovery)
public:
    static Handle<VehicleRecovery> instance;  // the newest car's
    float distance = 0;                       // km driven in this scene

    void awake() override { instance = this; }
    void onDestroy() override;
    void update() override;
    void flipResetCar();
    void resetbtn();
    // For scripts and tests: the car turned onto its roof, a metre up, at rest.
    void PutOnRoof();
    // For scripts and tests: the car turned to a heading where it stands, at rest, the
    // camera behind it.
    void SetHeading(float degrees);

    static void describe(TypeBuilder<VehicleRecovery>& t);

private:
    VehicleController* controller() const;
};

}  // namespace skid

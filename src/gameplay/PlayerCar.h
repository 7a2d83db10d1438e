#pragma once
// What the gameplay and results components ask of the player car: its controller (the
// vehicle controller's static instance, which GameManager points at the car named "Player"),
// freezing and releasing its body, the immediate righting, and the current speed as the
// dashboard reads it.
#include <optional>

namespace skid {

class VehicleController;

class PlayerCar {
public:
    static constexpr const char* kName = "Player";

    // The player car's controller, or null.
    static VehicleController* controller();
    // Kinematic on (frozen) or off (simulated again); nothing when there is no car.
    static void freeze(bool kinematic);
    static bool frozen();
    // Holds the car where it stands under the driver's hands (handbrake on, no throttle, no
    // steering; nothing the driver presses goes through) or gives it back. The body stays
    // simulated, so a car just put down settles on its wheels.
    static void holdControls(bool on);
    // `resetbtn`: rotation (0, heading, 0), lifted 3 units; the reset timer is kept.
    static void resetbtn();
    // The current speed in km/h from VehicleDashboard (0 without one).
    static float speedKmh();
    // Unit tests set a speed here instead of driving a car; empty in the game.
    static inline std::optional<float> speedOverride;
};

}  // namespace skid

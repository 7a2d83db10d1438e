#pragma once
// What the driver asks of the car in one frame, from whichever device: the keys, controller
// buttons and sticks bound to the driving actions, or the on-screen controls.
namespace skid {

class Input;

struct DriverInput {
    float throttle = 0;           // 0..1
    float brake = 0;              // 0..1 (also reverse, once stopped)
    float steer = 0;              // -1 left .. 1 right
    bool steerIsDigital = false;  // keys and buttons: the controller eases the wheel in
    bool handbrake = false;
    bool reset = false;  // pressed this frame

    // Everything the devices say this frame, the strongest of each wins.
    static DriverInput read(const Input& input);
};

}  // namespace skid

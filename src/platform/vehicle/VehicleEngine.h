#pragma once
// The engine and automatic gearbox of a car: from the throttle and the car's speed to the
// drive force at the wheels. Pure arithmetic, no scene, so it is easy to reason about.
#include "platform/vehicle/VehicleParams.h"

namespace skid {

class VehicleEngine {
public:
    void configure(const VehicleParams& params, float torqueMultiplier = 1.0f);
    // The behaviour preset's push, changed while driving.
    void setTorqueMultiplier(float m) { torqueMultiplier_ = m; }

    // One step: `speed` along the car's forward axis (m/s, negative when rolling back),
    // `throttle` 0..1, `reverse` asks for the reverse gear. Returns the total drive force
    // at the wheels in N (negative in reverse).
    float step(float dt, float speed, float throttle, bool reverse);

    float rpm() const { return rpm_; }
    // -1 reverse, 1.. forward gears.
    int gear() const { return gear_; }
    bool shifting() const { return shiftLeft_ > 0; }
    // Engine torque at an rpm, before the throttle.
    float torqueAt(float rpm) const;
    void reset();

private:
    float ratio() const;
    float wheelRpm(float speed) const;

    VehicleParams params_;
    float torqueMultiplier_ = 1;
    float rpm_ = 0;
    int gear_ = 1;
    float shiftLeft_ = 0;
};

}  // namespace skid

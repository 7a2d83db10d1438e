/*
 * Merges the player's bindings and the on-screen controls into one frame's driving request.
 * Bindings are read first; armed touch controls then raise throttle and brake to the larger value
 * and can add the handbrake. Steering is not a maximum: touch counts only when the bound left and
 * right cancel to zero.
 */
#include "platform/vehicle/DriverInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/vehicle/VehicleTouchControls.h"

namespace skid {

DriverInput DriverInput::read(const Input& in) {
    DriverInput d;
    // Keys, controller buttons and sticks, through the player's bindings.
    float right = in.action(action::SteerRight), left = in.action(action::SteerLeft);
    float bound = right - left;
    bool boundAnalog =
        (right >= left ? in.actionAnalog(action::SteerRight) : in.actionAnalog(action::SteerLeft));
    d.throttle = in.action(action::Throttle);
    d.brake = in.action(action::Brake);
    d.handbrake = in.actionHeld(action::Handbrake);
    d.reset = in.actionPressed(action::Reset);

    float touchSteer = 0;
    if (VehicleTouchControls* tc = VehicleTouchControls::instance.get(); tc && tc->armed()) {
        touchSteer = tc->steer();
        d.throttle = std::max(d.throttle, tc->gas());
        d.brake = std::max(d.brake, tc->brake());
        d.handbrake = d.handbrake || tc->handbrake();
    }

    if (bound != 0 && boundAnalog) {
        d.steer = std::clamp(bound, -1.0f, 1.0f);
    } else {
        float digital = bound != 0 ? bound : touchSteer;
        d.steer = std::clamp(digital, -1.0f, 1.0f);
        // Touch steering counts as digital too; with no steer at all the flag stays false.
        d.steerIsDigital = digital != 0;
    }
    return d;
}

}  // namespace skid

/*
 * Merges keyboard, controller and touch controls into one frame's request: the pedals take the
 * strongest reading, the handbrake takes any, and a single device gets the steering.
 */
#include "platform/vehicle/DriverInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/vehicle/VehicleTouchControls.h"

namespace skid {

DriverInput DriverInput::read(const Input& in) {
    DriverInput d;
    auto key = [&in](const char* a, const char* b) { return in.key(a) || in.key(b); };
    // Holding both directions cancels to 0, which also lets the touch controls steer below.
    float keySteer = (key("right", "d") ? 1.0f : 0.0f) - (key("left", "a") ? 1.0f : 0.0f);
    d.throttle = key("up", "w") ? 1.0f : 0.0f;
    d.brake = key("down", "s") ? 1.0f : 0.0f;
    d.handbrake = in.key("space");
    d.reset = in.keyPressed("r");

    // A game controller's sticks and triggers.
    float padSteer = std::clamp(in.axis("steer"), -1.0f, 1.0f);
    d.throttle = std::max(d.throttle, std::clamp(in.axis("throttle"), 0.0f, 1.0f));
    d.brake = std::max(d.brake, std::clamp(in.axis("brake"), 0.0f, 1.0f));
    d.handbrake = d.handbrake || in.axis("handbrake") > 0.5f;

    float touchSteer = 0;
    if (VehicleTouchControls* tc = VehicleTouchControls::instance.get(); tc && tc->armed()) {
        touchSteer = tc->steer();
        d.throttle = std::max(d.throttle, tc->gas());
        d.brake = std::max(d.brake, tc->brake());
        d.handbrake = d.handbrake || tc->handbrake();
    }

    float digital = keySteer != 0 ? keySteer : touchSteer;
    // The stick must be strictly stronger, so a held key at 1 beats even a fully pushed stick.
    // With nothing touched, steer is 0 and not marked digital.
    if (std::fabs(padSteer) > std::fabs(digital)) {
        d.steer = padSteer;
    } else {
        d.steer = digital;
        d.steerIsDigital = digital != 0;
    }
    return d;
}

}  // namespace skid

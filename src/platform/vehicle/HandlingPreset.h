#pragma once
// How a global behaviour preset bends every car's own handling: multipliers on the car's
// numbers and the strength of the driving aids. The neutral preset leaves a car as built.
#include <string>

#include "platform/core/JsonFile.h"

namespace skid {

struct HandlingPreset {
    float frontGrip = 1;        // multiplier of the car's front tyre grip
    float rearGrip = 1;         // multiplier of the car's rear tyre grip
    float handbrakeGrip = 1;    // multiplier of the rear grip left under the handbrake
    float steer = 1;            // multiplier of the steering lock at low speed
    float highSpeedSteer = 1;   // multiplier of the steering lock at speed
    float torque = 1;           // multiplier of engine torque
    float tractionControl = 0;  // 0..1: how much drive is cut while the driven wheels spin
    float antiLock = 0;         // 0..1: how much braking is eased while a wheel slides
    float stability = 0;        // 0..1: how hard the car is kept from spinning out
    float counterSteer = 0;     // 0..1: steering into a slide on its own
    float driftPower = 0;       // yaw and push that keep a slide going (0: none)
    float downforce = 0;        // N per (m/s)^2 added to the car's own
    float angularDrag = 0.05f;  // the body's angular drag

    // Reads the fields a table names into `out`; a bad value throws DataError (and `out`
    // is left as it was).
    static void fromJson(const JsonValue& table, HandlingPreset& out);
};

}  // namespace skid

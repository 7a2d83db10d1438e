#pragma once
// How one car is built and how it drives: the numbers behind VehicleController, read from
// the car's "handling" table (assets/data/cars.json). Every field has a sensible default, so
// a table only names what makes its car different.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/JsonFile.h"
#include "platform/core/Math.h"

namespace skid {

enum class DriveType { Front, Rear, All };

struct VehicleParams {
    // Body
    float mass = 1300;                   // kg
    Vec3 centerOfMass{0, 0.32f, 0.05f};  // in the car's frame: low, a little forward
    float aeroDrag = 0.40f;              // N per (m/s)^2 of air resistance
    float downforce = 0.0f;              // N per (m/s)^2 pressing the car down
    float rollingResistance = 0.012f;    // share of the car's weight that rolling costs

    // Engine and gearbox
    float maxTorque = 300;  // N m at the peak of the curve
    float idleRpm = 900;
    float peakRpm = 4500;
    float maxRpm = 6800;  // the limiter
    // Torque as a share of maxTorque at shares of maxRpm, in rising rpm order.
    std::vector<std::pair<float, float>> torqueCurve{{0.0f, 0.55f}, {0.66f, 1.0f}, {1.0f, 0.75f}};
    std::vector<float> gears{3.3f, 2.1f, 1.5f, 1.15f, 0.93f, 0.78f};
    float reverseGear = 3.2f;
    float finalDrive = 3.7f;
    float shiftTime = 0.25f;  // s without drive while changing gear
    float maxSpeed = 200;     // km/h where the engine stops pushing
    DriveType drive = DriveType::Rear;

    // Brakes
    float brakeForce = 11000;      // N over all four wheels
    float brakeBias = 0.6f;        // the front wheels' share
    float handbrakeForce = 14000;  // N over the rear wheels; enough to lock them

    // Steering
    float maxSteer = 35;         // degrees at walking pace
    float highSpeedSteer = 7;    // degrees at steerFadeSpeed and above
    float steerFadeSpeed = 150;  // km/h
    float steerSpeed = 160;      // degrees per second the wheels turn

    // Tyres: the friction limit of each axle (about the friction coefficient)
    float frontGrip = 1.55f;
    float rearGrip = 1.5f;
    float handbrakeGrip = 0.35f;  // share of rear grip left with the handbrake on

    // Wheels and suspension
    float wheelRadius = 0.34f;
    float wheelWidth = 0.24f;
    float suspensionDistance = 0.2f;  // travel, m (ride height follows it)
    float suspensionStiffness = 38;   // per unit of mass: N per m per kg
    float dampingCompression = 2.6f;
    float dampingRelaxation = 4.0f;
    float rollInfluence = 0.12f;  // 0: grip forces act at the axle height, no roll

    // Reads the fields a table names into `out`; a value of the wrong kind or out of range
    // throws DataError, and `out` keeps what it had.
    static void fromJson(const JsonValue& table, VehicleParams& out);
};

}  // namespace skid

/*
 * Works out the drive force from speed, throttle and the gear held here. step() first settles
 * direction and gear, then eases the revs towards what the wheels or the slipping clutch ask for,
 * and computes the force last, so it uses this step's gear and revs. Gear, revs and the time left
 * in a shift carry over between steps. Call configure() first, as the revs stay at 0 until it sets
 * them to idle.
 */
#include "platform/vehicle/VehicleEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skid {
namespace {
constexpr float kEfficiency = 0.85f;  // what the drivetrain loses on the way to the road
}

// Can be called again while driving: gear and revs are kept, with the gear clamped to the new
// list. The clamp lets 0 through, which is no gear here, so it becomes first.
void VehicleEngine::configure(const VehicleParams& params, float torqueMultiplier) {
    params_ = params;
    if (params_.gears.empty()) params_.gears = {1.0f};
    torqueMultiplier_ = torqueMultiplier;
    gear_ = std::clamp(gear_, -1, int(params_.gears.size()));
    if (gear_ == 0) gear_ = 1;
    if (rpm_ <= 0) rpm_ = params_.idleRpm;
}

void VehicleEngine::reset() {
    gear_ = 1;
    rpm_ = params_.idleRpm;
    shiftLeft_ = 0;
}

float VehicleEngine::torqueAt(float rpm) const {
    const auto& curve = params_.torqueCurve;
    if (curve.empty()) return params_.maxTorque;
    float x = std::clamp(rpm / params_.maxRpm, 0.0f, 1.0f);
    if (x <= curve.front().first) return params_.maxTorque * curve.front().second;
    for (size_t i = 1; i < curve.size(); ++i) {
        if (x <= curve[i].first) {
            // On the default curve 2244 of 6800 rpm gives x = 0.33, halfway between the points at
            // 0 and 0.66, so the share is 0.775 and the torque 232.5 N m.
            float span = curve[i].first - curve[i - 1].first;
            float t = span > 0 ? (x - curve[i - 1].first) / span : 1.0f;
            return params_.maxTorque * (curve[i - 1].second + (curve[i].second - curve[i - 1].second) * t);
        }
    }
    return params_.maxTorque * curve.back().second;
}

float VehicleEngine::ratio() const {
    if (gear_ < 0) return params_.reverseGear * params_.finalDrive;
    return params_.gears[size_t(std::clamp(gear_, 1, int(params_.gears.size())) - 1)] * params_.finalDrive;
}

float VehicleEngine::wheelRpm(float speed) const {
    return std::fabs(speed) / (2 * std::numbers::pi_v<float> * params_.wheelRadius) * 60.0f;
}

float VehicleEngine::step(float dt, float speed, float throttle, bool reverse) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    if (reverse && gear_ > 0) {
        gear_ = -1;
        shiftLeft_ = params_.shiftTime;
    } else if (!reverse && gear_ < 0) {
        gear_ = 1;
        shiftLeft_ = params_.shiftTime;
    }

    // Automatic gearbox: up near the limiter, down when the revs sag.
    const int top = int(params_.gears.size());
    if (gear_ > 0 && shiftLeft_ <= 0) {
        float revs = wheelRpm(speed) * ratio();
        // The two shift points lie far apart so that the gearbox does not hunt: the default car
        // leaves first at 6324 rpm and arrives in second at about 4024, well above the 2856 where
        // it would shift down.
        if (revs > params_.maxRpm * 0.93f && gear_ < top) {
            ++gear_;
            shiftLeft_ = params_.shiftTime;
        } else if (revs < params_.maxRpm * 0.42f && gear_ > 1) {
            --gear_;
            shiftLeft_ = params_.shiftTime * 0.5f;
        }
    }

    // The clutch slips below the revs the engine can pull from, so a standing start revs up.
    float linked = wheelRpm(speed) * ratio();
    // With the defaults full throttle holds the launch at 3150 rpm and half throttle at 2025.
    float launch = params_.idleRpm + (params_.peakRpm * 0.7f - params_.idleRpm) * throttle;
    float target = std::max(linked, gear_ == 1 || gear_ < 0 ? launch : params_.idleRpm);
    // Closes dt * 12 of the gap, 20% at 1/60 s; the cap at 1 keeps a long step from overshooting
    // the target.
    rpm_ += (std::min(target, params_.maxRpm) - rpm_) * std::min(1.0f, dt * 12.0f);

    if (shiftLeft_ > 0) {
        shiftLeft_ -= dt;
        return 0;
    }
    if (throttle <= 0) return 0;
    if (linked >= params_.maxRpm) return 0;  // on the limiter
    float kmh = std::fabs(speed) * 3.6f;
    if (gear_ > 0 && kmh >= params_.maxSpeed) return 0;
    if (gear_ < 0 && kmh >= 40) return 0;  // reverse is for parking, not for racing
    float force = torqueAt(rpm_) * torqueMultiplier_ * throttle * ratio() * kEfficiency / params_.wheelRadius;
    return gear_ < 0 ? -force : force;
}

}  // namespace skid

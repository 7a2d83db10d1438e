#include "platform/vehicle/VehicleEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skid {
namespace {
constexpr float kEfficiency = 0.85f;  // what the drivetrain loses on the way to the road
}

void VehicleEngine::configure(const VehicleSpec& spec, float torqueMultiplier) {
    spec_ = spec;
    if (spec_.gears.empty()) spec_.gears = {1.0f};
    torqueMultiplier_ = torqueMultiplier;
    gear_ = std::clamp(gear_, -1, int(spec_.gears.size()));
    if (gear_ == 0) gear_ = 1;
    if (rpm_ <= 0) rpm_ = spec_.idleRpm;
}

void VehicleEngine::reset() {
    gear_ = 1;
    rpm_ = spec_.idleRpm;
    shiftLeft_ = 0;
}

float VehicleEngine::torqueAt(float rpm) const {
    const auto& curve = spec_.torqueCurve;
    if (curve.empty()) return spec_.maxTorque;
    float x = std::clamp(rpm / spec_.maxRpm, 0.0f, 1.0f);
    if (x <= curve.front().first) return spec_.maxTorque * curve.front().second;
    for (size_t i = 1; i < curve.size(); ++i) {
        if (x <= curve[i].first) {
            float span = curve[i].first - curve[i - 1].first;
            float t = span > 0 ? (x - curve[i - 1].first) / span : 1.0f;
            return spec_.maxTorque * (curve[i - 1].second + (curve[i].second - curve[i - 1].second) * t);
        }
    }
    return spec_.maxTorque * curve.back().second;
}

float VehicleEngine::ratio() const {
    if (gear_ < 0) return spec_.reverseGear * spec_.finalDrive;
    return spec_.gears[size_t(std::clamp(gear_, 1, int(spec_.gears.size())) - 1)] * spec_.finalDrive;
}

float VehicleEngine::wheelRpm(float speed) const {
    return std::fabs(speed) / (2 * std::numbers::pi_v<float> * spec_.wheelRadius) * 60.0f;
}

float VehicleEngine::step(float dt, float speed, float throttle, bool reverse) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    if (reverse && gear_ > 0) {
        gear_ = -1;
        shiftLeft_ = spec_.shiftTime;
    } else if (!reverse && gear_ < 0) {
        gear_ = 1;
        shiftLeft_ = spec_.shiftTime;
    }

    // Automatic gearbox: up near the limiter, down when the revs sag.
    const int top = int(spec_.gears.size());
    if (gear_ > 0 && shiftLeft_ <= 0) {
        float revs = wheelRpm(speed) * ratio();
        if (revs > spec_.maxRpm * 0.93f && gear_ < top) {
            ++gear_;
            shiftLeft_ = spec_.shiftTime;
        } else if (revs < spec_.maxRpm * 0.42f && gear_ > 1) {
            --gear_;
            shiftLeft_ = spec_.shiftTime * 0.5f;
        }
    }

    // The clutch slips below the revs the engine can pull from, so a standing start revs up.
    float linked = wheelRpm(speed) * ratio();
    float launch = spec_.idleRpm + (spec_.peakRpm * 0.7f - spec_.idleRpm) * throttle;
    float target = std::max(linked, gear_ == 1 || gear_ < 0 ? launch : spec_.idleRpm);
    rpm_ += (std::min(target, spec_.maxRpm) - rpm_) * std::min(1.0f, dt * 12.0f);

    if (shiftLeft_ > 0) {
        shiftLeft_ -= dt;
        return 0;
    }
    if (throttle <= 0) return 0;
    if (linked >= spec_.maxRpm) return 0;  // on the limiter
    float kmh = std::fabs(speed) * 3.6f;
    if (gear_ > 0 && kmh >= spec_.maxSpeed) return 0;
    if (gear_ < 0 && kmh >= 40) return 0;  // reverse is for parking, not for racing
    float force = torqueAt(rpm_) * torqueMultiplier_ * throttle * ratio() * kEfficiency / spec_.wheelRadius;
    return gear_ < 0 ? -force : force;
}

}  // namespace skid

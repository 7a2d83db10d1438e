#pragma once
// How a run goes, measured step by step the same way while it is recorded and while it is
// replayed, so that the two can be compared: when the clock started (the mission popup
// closed), the clock at each gate, top speed and the longest time in the air; at the end the
// finish time and drift total.
#include <cstdint>
#include <vector>

namespace skid {

class VehicleController;
struct Recording;

class RunMeter {
public:
    // At the start of each of the car's physics steps (`step` counts from the first).
    void observe(const VehicleController& car, uint32_t step, float stepSeconds);
    // The results so far into `r` (gate times, finish, drift, top speed, longest jump).
    void finish(bool complete, Recording& r) const;

    bool started() const { return started_; }
    uint32_t startStep() const { return startStep_; }
    // Seconds on the level's clock now (0 before it starts).
    float clock() const;
    const std::vector<float>& gateTimes() const { return gateTimes_; }

private:
    bool seenPopup_ = false;
    bool started_ = false;
    uint32_t startStep_ = 0;
    float limit_ = 0;  // the clock's time left when it started
    int gates_ = -1;   // gates passed when last seen; -1 before the first look
    float air_ = 0;
    float topSpeed_ = 0, longestJump_ = 0;
    float lastClock_ = 0;  // as last seen, for a finish after the scene has gone
    int lastDrift_ = 0;
    std::vector<float> gateTimes_;
};

}  // namespace skid

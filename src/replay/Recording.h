#pragma once
// A recorded run: what is needed to drive it again and to show it without the physics.
//
// The run is the player car's physics steps from its first step in the gameplay scene. Each
// step's driver input is kept (run-length coded: a held key is one entry), and every
// `kSnapshotEvery` steps a full snapshot of the car's state, so that playback can put the car
// back where it was instead of drifting, a viewer can seek, and a ghost can be drawn from the
// snapshots alone. The header says which level or event, which car and tuning, which seed,
// and how the run went (gate times, finish, drift, top speed, longest jump, goals met).
//
// API (stable; the replay viewer builds on it):
//   Recording r;                       the header fields below, then
//   r.pushInput(in)                    one call per physics step, in order
//   r.inputAt(step)                    the input of a step (neutral past the end)
//   r.pushSnapshot(s)                  snapshots in step order
//   r.snapshotAtOrBefore(step)         index of the last snapshot at or before a step, or -1
//   r.stepOfTime(seconds)              the step that starts at that time of the run
//   r.timeOfStep(step)                 seconds since the run's first step
// Reading and writing: ReplayFile.h. Files on disk: ReplayStore.h. Playback: ReplayDriver.h.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/vehicle/DriverInput.h"

namespace skid {

// The driver's input of one step, as the car used it.
struct StepInput {
    float throttle = 0, brake = 0, steer = 0;
    bool steerIsDigital = false, handbrake = false, reset = false;

    static StepInput of(const DriverInput& in) {
        return {in.throttle, in.brake, in.steer, in.steerIsDigital, in.handbrake, in.reset};
    }
    DriverInput toDriverInput() const {
        DriverInput in;
        in.throttle = throttle;
        in.brake = brake;
        in.steer = steer;
        in.steerIsDigital = steerIsDigital;
        in.handbrake = handbrake;
        in.reset = reset;
        return in;
    }
    bool operator==(const StepInput&) const = default;
};

// A run of steps that all had the same input.
struct InputRun {
    uint32_t steps = 0;
    StepInput input;
};

// A wheel's model as it was drawn: where it hung and how it was turned, in the car's frame.
struct WheelSnapshot {
    Vec3 localPosition;
    Quat localRotation;
};

// The car's whole state at the start of a step.
struct CarSnapshot {
    uint32_t step = 0;
    Vec3 position;  // the car object's pose, as drawn (a ghost or a viewer reads these)
    Quat rotation;
    float frame[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // the body exactly: basis by rows, origin
    Vec3 velocity;                                           // m/s
    Vec3 angularVelocity;                                    // rad/s, world axes
    float steerAngle = 0;                                    // degrees of the front wheels
    WheelSnapshot wheels[4];
    // Where the body's frame puts its origin (the centre of mass).
    Vec3 bodyOrigin() const { return {frame[9], frame[10], frame[11]}; }
};

enum class RecordingMode : uint8_t { Level = 0, Event = 1 };

struct Recording {
    static constexpr uint32_t kSnapshotEvery = 30;  // steps: half a second at 60 steps/s

    // --- header ---
    RecordingMode mode = RecordingMode::Level;
    int32_t level = 1;      // the level (from 1), or the event's course index
    std::string event;      // the event's kind ("timetrial", "drift", "parkour"); empty for a level
    int32_t car = 0;        // the car's index in the car table
    uint32_t seed = 12345;  // the engine's random seed of the run
    int32_t behaviour = 0;  // the handling preset
    int32_t wheelModel = 0;
    float camberFront = 0, camberRear = 0;
    float suspensionFront = 0.2f, suspensionRear = 0.2f;
    float stepSeconds = 1.0f / 60.0f;
    uint32_t startStep = 0;  // the step at which the mission popup closed and the clock ran
    int64_t recordedAt = 0;  // unix seconds
    // --- how it went ---
    std::vector<float> gateTimes;  // seconds on the clock at each gate passed
    bool finished = false;         // it reached the finish line
    bool goalsMet = false;         // and met the level's goals (time and drift)
    float finishTime = 0;          // seconds on the clock at the finish
    int32_t driftTotal = 0;
    float topSpeed = 0;     // km/h
    float longestJump = 0;  // seconds in the air

    // --- the run ---
    std::vector<InputRun> inputs;
    std::vector<CarSnapshot> snapshots;

    uint32_t stepCount() const { return steps_; }
    double duration() const { return double(steps_) * double(stepSeconds); }
    double timeOfStep(uint32_t step) const { return double(step) * double(stepSeconds); }
    uint32_t stepOfTime(double seconds) const;

    void pushInput(const StepInput& in);
    StepInput inputAt(uint32_t step) const;
    void pushSnapshot(const CarSnapshot& s) { snapshots.push_back(s); }
    int snapshotAtOrBefore(uint32_t step) const;
    // Recounts the steps from `inputs` (after reading a file).
    void recount();

private:
    uint32_t steps_ = 0;
    // inputAt walks forward from the last run it found: playback asks in order.
    mutable size_t cursorRun_ = 0;
    mutable uint32_t cursorFirst_ = 0;
};

}  // namespace skid

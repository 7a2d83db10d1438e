#pragma once
// Drives a car through a recording: at each of the car's physics steps it puts the recorded
// input in place of the driver's (the devices no longer reach the car), and where a snapshot
// falls due it either puts the car back on it (Follow: playback that never drifts) or only
// measures how far the car is from it (Verify: a re-simulation that must land on the
// recording). Past the last step the car gets no input. The driver owns nothing in the scene;
// it lets go of the car when it dies or the car does.
//
// The recording's step 0 is the car's first physics step in the scene; the mission popup
// closed at `recording.startStep`, and whoever runs the replay presses its START then
// (see ReplayRun.h for the gameplay scene's way).
//
// API (stable; the replay viewer builds on it):
//   ReplayDriver d(recording, car, ReplayDriver::Mode::Follow);
//   d.step()          the next step the car will drive; d.time() the same in seconds
//   d.finished()      every recorded step has been driven
//   d.seek(seconds)   puts the car on the snapshot at or before that time and the cursor there;
//                     run frames until d.step() reaches d.target() (time scale as you like)
//   d.target()        the step seek() aims for (the step of the time asked)
//   d.drift()         Verify: the first snapshot missed by more than `tolerance` metres
//   d.worstDistance() Verify: the largest distance seen at any snapshot
//   ReplayDriver::capture(car, step) / restore(car, snapshot)  the snapshot of a live car
#include <cstdint>
#include <optional>

#include "platform/core/Handle.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/Recording.h"

namespace skid {

class ReplayDriver {
public:
    enum class Mode { Follow, Verify };
    struct Drift {
        uint32_t step = 0;
        float distance = 0;  // metres between the car and the snapshot
    };

    ReplayDriver(const Recording& recording, VehicleController& car, Mode mode);
    ~ReplayDriver();
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;

    const Recording& recording() const { return recording_; }
    uint32_t step() const { return step_; }
    double time() const { return recording_.timeOfStep(step_); }
    bool finished() const { return step_ >= recording_.stepCount(); }
    void seek(double seconds);
    uint32_t target() const { return target_; }
    std::optional<Drift> drift() const { return drift_; }
    float worstDistance() const { return worst_; }
    float tolerance = 0.01f;  // metres: a deterministic re-run lands exactly

    static CarSnapshot capture(const VehicleController& car, uint32_t step);
    static void restore(VehicleController& car, const CarSnapshot& s);
    // Puts the recording's handling preset, wheels, camber and ride height on the car (only
    // what differs: remounting the same wheels would still shake it); returns the preset it
    // replaced, for the caller to put back.
    static int fitCar(const Recording& r, VehicleController& car);

private:
    void onStep(VehicleController& car, DriverInput& in);

    const Recording& recording_;
    Handle<VehicleController> car_;
    Mode mode_;
    uint32_t step_ = 0, target_ = 0;
    int nextSnapshot_ = 0;  // index of the next snapshot due
    std::optional<Drift> drift_;
    float worst_ = 0;
};

}  // namespace skid

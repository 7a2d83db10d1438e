#pragma once
// Records the player's run: every Levels-mode run and each free-roam event. It lives on an
// object of its own in the gameplay scene, made by ensure() (a frame hook the game adds) once
// the scene's GameManager and the player car are there, and it taps the car's physics steps
// (VehicleController::onStepInput) for the input and a snapshot every Recording::kSnapshotEvery
// steps. At the finish or the fail, or when the scene is left mid-run, the recording goes to
// the ReplayStore on a thread of its own, so the frame never waits for the disk.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/Recording.h"
#include "replay/RunMeter.h"

namespace skid {

class ReplayStore;

class ReplayRecorder : public ComponentOf<ReplayRecorder> {
    SKID_COMPONENT(ReplayRecorder)
public:
    static bool enabled;   // the game turns it on; tests and replays leave it off
    static uint32_t seed;  // the seed the run was started with
    static Handle<ReplayRecorder> instance;
    // Where recordings go; the player's folder when none is set (tests set one).
    static ReplayStore* store;
    static void ensure(Engine& e);

    // The run so far, with its results so far (the start step, the gates).
    Recording recording() const;
    bool active() const { return car_.get() != nullptr && !done_; }

    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<ReplayRecorder>& t);

private:
    void attach(VehicleController& car);
    void onStep(VehicleController& car, const DriverInput& in);
    void finish(bool complete);
    void release();

    Recording recording_;
    Handle<VehicleController> car_;
    RunMeter meter_;
    bool done_ = false;
    bool staleResult_ = false;  // the course showed a result before this run began
};

}  // namespace skid

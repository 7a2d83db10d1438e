/*
 * Measures a run by polling the scene's singletons once per physics step. observe() first waits
 * for the mission popup to come and go, then tracks clock, drift, gates, speed and air time;
 * finish() copies the totals into a Recording. The last clock and drift are cached because their
 * sources may be gone by then.
 */
#include "replay/RunMeter.h"

#include <algorithm>

#include "gameplay/Carcollisiondetector.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/Recording.h"

namespace skid {

namespace {

bool popupUp() {
    Playarea* hud = Playarea::instance.get();
    if (!hud) return false;
    for (SceneObject* o : {hud->missiondesc_obj.get(), hud->freeroamdesc_obj.get()})
        if (o && o->activeInHierarchy()) return true;
    return false;
}

}  // namespace

float RunMeter::clock() const {
    Leveldata* ld = Leveldata::instance.get();
    if (!started_) return 0;
    // The level's clock counts down, so elapsed time is the start value less what remains: 90 at
    // the start and 60 now gives 30.
    return ld ? limit_ - ld->TimeRemaining : lastClock_;  // the scene may be gone at the end
}

void RunMeter::observe(const VehicleController& car, uint32_t step, float stepSeconds) {
    Carcollisiondetector* cd = Carcollisiondetector::instance.get();
    // The first count seen is the baseline, so gates counted before it get no time.
    if (gates_ < 0 && cd) gates_ = cd->count_checkpoint;
    // The run starts when the mission popup, once shown, has been closed (its START).
    bool popup = popupUp();
    // Remembering that the popup was seen keeps the steps before it appears from starting the run.
    seenPopup_ = seenPopup_ || popup;
    if (!started_ && seenPopup_ && !popup) {
        started_ = true;
        startStep_ = step;
        Leveldata* ld = Leveldata::instance.get();
        limit_ = ld ? ld->TimeRemaining : 0;
    }
    if (!started_) return;
    lastClock_ = clock();
    if (DriftScoring* d = DriftScoring::instance.get()) lastDrift_ = d->totalcardrift;
    // Clock and drift are already cached here, so they stay current while the car is kinematic;
    // gates, speed and air time are not measured then.
    if (car.kinematic()) return;
    if (cd && cd->count_checkpoint > gates_) {
        gates_ = cd->count_checkpoint;
        if (gateTimes_.size() < 4096) gateTimes_.push_back(clock());
    }
    topSpeed_ = std::max(topSpeed_, car.speed());
    if (car.wheelsOnGround() == 0) {
        air_ += stepSeconds;
        longestJump_ = std::max(longestJump_, air_);
    } else {
        // One wheel on the ground ends the jump, so separate hops do not add up.
        air_ = 0;
    }
}

void RunMeter::finish(bool complete, Recording& r) const {
    r.startStep = startStep_;
    r.gateTimes = gateTimes_;
    r.finished = complete;
    r.goalsMet = complete;
    // A completed run's time is that of its last gate, not the clock when finish() happens to be
    // called.
    r.finishTime = complete && !gateTimes_.empty() ? gateTimes_.back() : clock();
    r.driftTotal = DriftScoring::instance ? DriftScoring::instance->totalcardrift : lastDrift_;
    r.topSpeed = topSpeed_;
    r.longestJump = longestJump_;
}

}  // namespace skid

/*
 * Hooks into a car's per-step input callback and feeds it a recording, one step per call. onStep
 * first measures the car against a snapshot due at that step, in Follow puts it back there, and
 * only then hands over the input and advances. seek moves the car, the step and the snapshot index
 * together, while capture and restore translate between a live car and a CarSnapshot. fitCar is a
 * separate call, as the constructor does not make it.
 */
#include "replay/ReplayDriver.h"

#include <algorithm>
#include <iterator>

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

namespace {

SceneObject* wheelObject(const VehicleController& car, int i) {
    const Handle<SceneObject>* wheels[4] = {&car.FrontLeftWheel, &car.FrontRightWheel, &car.RearLeftWheel,
                                            &car.RearRightWheel};
    return wheels[i]->get();
}

Vec3 bodyOrigin(const Rigidbody& rb) {
    Rigidbody::State b = rb.saveState();
    return {b.frame[9], b.frame[10], b.frame[11]};
}

}  // namespace

ReplayDriver::ReplayDriver(const Recording& recording, VehicleController& car, Mode mode)
    : recording_(recording), car_(&car), mode_(mode) {
    car.driverControls = false;
    car.setInputOverride(DriverInput{});
    // The callback keeps this object's address, so the driver must stay where it was built and the
    // destructor has to clear the callback.
    car.onStepInput = [this, &car](DriverInput& in) { onStep(car, in); };
}

ReplayDriver::~ReplayDriver() {
    if (VehicleController* car = car_.get()) {
        car->onStepInput = nullptr;
        car->clearInputOverride();
        car->driverControls = true;
    }
}

void ReplayDriver::onStep(VehicleController& car, DriverInput& in) {
    const auto& snaps = recording_.snapshots;
    while (nextSnapshot_ < int(snaps.size()) && snaps[size_t(nextSnapshot_)].step < step_) ++nextSnapshot_;
    // A snapshot is the state at the start of its step, so the comparison and the restore come
    // before that step's input is handed over.
    if (nextSnapshot_ < int(snaps.size()) && snaps[size_t(nextSnapshot_)].step == step_) {
        const CarSnapshot& s = snaps[size_t(nextSnapshot_)];
        // The body, not the object: a drawn car may sit between two steps.
        const Rigidbody* rb = car.body();
        float d = ((rb ? bodyOrigin(*rb) : car.transform().position()) - s.bodyOrigin()).length();
        worst_ = std::max(worst_, d);
        // Only the first miss is kept; worst_ goes on following the largest distance.
        if (d > tolerance && !drift_) drift_ = Drift{step_, d};
        if (mode_ == Mode::Follow) restore(car, s);
        ++nextSnapshot_;
    }
    in = recording_.inputAt(step_).toDriverInput();
    // The driver's reset acts at once, as the car's own update does for a pressed key.
    if (in.reset && !car.kinematic()) car.driverReset();
    if (step_ < UINT32_MAX) ++step_;
}

// At 60 steps per second with a snapshot every 30, seeking to 1.25 s aims for step 75, puts the
// car on the snapshot of step 60 and leaves 15 steps for the physics to drive.
void ReplayDriver::seek(double seconds) {
    target_ = recording_.stepOfTime(seconds);
    int i = recording_.snapshotAtOrBefore(target_);
    VehicleController* car = car_.get();
    if (i < 0 || !car) return;
    const CarSnapshot& s = recording_.snapshots[size_t(i)];
    restore(*car, s);
    step_ = s.step;
    nextSnapshot_ = i + 1;  // the snapshot just put in place is not put in place again
}

int ReplayDriver::fitCar(const Recording& r, VehicleController& car) {
    const int before = int(VehicleSettings::behaviorType);
    // The preset is a static setting, not the car's own. An index outside the table leaves the
    // current one in place.
    if (r.behaviour >= 0 && r.behaviour < VehicleSettings::kBehaviorCount)
        VehicleSettings::behaviorType = BehaviorType(r.behaviour);
    if (car.wheelModel() != r.wheelModel) car.setWheelModel(r.wheelModel);
    if (car.camber(true) != r.camberFront) car.setCamber(true, r.camberFront);
    if (car.camber(false) != r.camberRear) car.setCamber(false, r.camberRear);
    if (car.suspensionDistance(true) != r.suspensionFront) car.setSuspensionDistance(true, r.suspensionFront);
    if (car.suspensionDistance(false) != r.suspensionRear) car.setSuspensionDistance(false, r.suspensionRear);
    return before;
}

CarSnapshot ReplayDriver::capture(const VehicleController& car, uint32_t step) {
    CarSnapshot s;
    s.step = step;
    s.position = car.transform().position();
    s.rotation = car.transform().rotation();
    if (const Rigidbody* rb = car.body()) {
        // With a body, the stepped pose replaces the object's, which may lie between two steps.
        s.position = rb->steppedPosition();
        s.rotation = rb->steppedRotation();
        Rigidbody::State b = rb->saveState();
        std::copy(std::begin(b.frame), std::end(b.frame), s.frame);
        s.velocity = b.velocity;
        s.angularVelocity = b.angularVelocity;
    }
    s.steerAngle = car.steerAngle();
    for (int i = 0; i < 4; ++i)
        if (SceneObject* w = wheelObject(car, i)) {
            s.wheels[i].localPosition = w->transform().localPosition;
            s.wheels[i].localRotation = w->transform().localRotation;
        }
    return s;
}

void ReplayDriver::restore(VehicleController& car, const CarSnapshot& s) {
    if (Rigidbody* rb = car.body()) {
        Rigidbody::State b;
        std::copy(std::begin(s.frame), std::end(s.frame), b.frame);
        b.velocity = s.velocity;
        b.angularVelocity = s.angularVelocity;
        rb->restoreState(b);
    } else {
        car.transform().setPosition(s.position);
        car.transform().setRotation(s.rotation);
    }
    // The wheel models are placed directly, so they match the snapshot at once.
    for (int i = 0; i < 4; ++i)
        if (SceneObject* w = wheelObject(car, i)) {
            w->transform().localPosition = s.wheels[i].localPosition;
            w->transform().localRotation = s.wheels[i].localRotation;
        }
}

}  // namespace skid

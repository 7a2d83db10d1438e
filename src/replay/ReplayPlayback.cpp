#include "replay/ReplayPlayback.h"

#include <algorithm>

#include "content/CarTable.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

std::unique_ptr<ReplayPlayback> ReplayPlayback::create(Engine& engine,
                                                       std::shared_ptr<const Recording> recording,
                                                       std::string& error) {
    if (!recording) return error = "no recording", nullptr;
    const Recording& r = *recording;
    const auto& cars = CarTable::all();
    if (r.car < 0 || size_t(r.car) >= cars.size())
        return error = "the replay is of car " + std::to_string(r.car) + ", which this game does not have",
               nullptr;
    if (r.snapshots.empty() || r.stepCount() == 0) return error = "the replay holds no driving", nullptr;
    std::unique_ptr<ReplayPlayback> p(new ReplayPlayback(engine, recording));
    // A new car takes the player's place as the active vehicle: the player's car keeps it.
    Handle<VehicleController> player = VehicleRegistry::activePlayerVehicle();
    Handle<VehicleController> current = VehicleController::instance;
    const CarSnapshot& first = r.snapshots.front();
    SceneObject* o =
        engine.scenes().instantiate(cars[size_t(r.car)].templatePath, first.position, first.rotation);
    VehicleRegistry::registerPlayerVehicle(player.get());
    VehicleController::instance = current;
    VehicleController* car = o ? o->getComponentInChildren<VehicleController>(true) : nullptr;
    if (!car) {
        if (o) engine.destroy(o);
        return error = "the car of the replay cannot be built", nullptr;
    }
    o->setName("ReplayCar");
    o->setActive(true);
    p->car_ = car;
    p->behaviourBefore_ = ReplayDriver::fitCar(r, *car);  // what the run was driven with
    p->driver_ = std::make_unique<ReplayDriver>(r, *car, ReplayDriver::Mode::Follow);
    ReplayDriver::restore(*car, first);
    return p;
}

ReplayPlayback::~ReplayPlayback() {
    driver_.reset();
    VehicleSettings::behaviorType = BehaviorType(behaviourBefore_);
    if (VehicleController* car = car_.get()) engine_.destroy(car->object());
}

double ReplayPlayback::time() const {
    // While it settles the car is on its way to the time asked: that is the time shown.
    return std::min(duration(), recording_->timeOfStep(std::max(driver_->step(), driver_->target())));
}

void ReplayPlayback::seek(double seconds) {
    driver_->seek(std::clamp(seconds, 0.0, duration()));
}

bool ReplayPlayback::settling() const {
    return driver_->step() < driver_->target();
}

std::vector<double> ReplayPlayback::gateTimes() const {
    // Gate times are on the level's clock, which starts when the mission popup closes.
    const double start = recording_->timeOfStep(recording_->startStep);
    std::vector<double> out;
    // On the step grid, so that a seek to a gate lands on it, not a step short.
    for (float g : recording_->gateTimes)
        out.push_back(
            recording_->timeOfStep(recording_->stepOfTime(std::clamp(start + double(g), 0.0, duration()))));
    return out;
}

}  // namespace skid

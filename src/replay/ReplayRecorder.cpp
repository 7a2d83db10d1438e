#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <chrono>

#include "gameplay/GameManager.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "selection/LevelSelectionHandler.h"

namespace skid {

bool ReplayRecorder::enabled = false;
uint32_t ReplayRecorder::seed = 12345;
Handle<ReplayRecorder> ReplayRecorder::instance;
ReplayStore* ReplayRecorder::store = nullptr;

SKID_REGISTER_COMPONENT(ReplayRecorder)

namespace {

bool levelsMode() {
    return LevelSelectionHandler::leveltype == LevelType::Levels;
}

bool eventRunning(const GameManager& gm) {
    return gm.timetrailplay || gm.driftplay || gm.parkourplay;
}

// Made when a recording starts, so that leaving the scene (or the process) never makes one.
ReplayStore& playerStore(Engine& e) {
    return ReplayRecorder::store ? *ReplayRecorder::store : e.subsystem<ReplayStore>();
}

}  // namespace

void ReplayRecorder::describe(TypeBuilder<ReplayRecorder>& t) {
    t.staticField("enabled", &ReplayRecorder::enabled);
    t.field("steps", [](const ReplayRecorder& r) { return FieldValue::ofNumber(r.recording_.stepCount()); });
    t.field("gates", [](const ReplayRecorder& r) {
        return FieldValue::ofNumber(double(r.meter_.gateTimes().size()));
    });
    t.instance(&ReplayRecorder::instance);
}

Recording ReplayRecorder::recording() const {
    Recording r = recording_;
    if (!done_) meter_.finish(false, r);
    return r;
}

void ReplayRecorder::ensure(Engine& e) {
    if (!enabled || instance) return;
    GameManager* gm = GameManager::_instance.get();
    VehicleController* car = PlayerCar::controller();
    if (!gm || !car || car->onStepInput) return;  // a replay drives this car
    if (!levelsMode() && !eventRunning(*gm)) return;
    ReplayRecorder* r = e.createObject("ReplayRecorder")->addComponent<ReplayRecorder>();
    r->attach(*car);
}

void ReplayRecorder::attach(VehicleController& car) {
    instance = this;
    car_ = &car;
    GameManager* gm = GameManager::_instance.get();
    Recording& r = recording_;
    bool level = levelsMode();
    r.mode = level ? RecordingMode::Level : RecordingMode::Event;
    // The level as the scene is asked to load it: GameManager's own number is set in its start,
    // which may not have run yet.
    if (level)
        r.level = LevelSelectionHandler::levelToLoad;
    else
        r.level = gm ? (gm->parkourplay ? gm->p_levelNum : gm->levelNum) : 0;
    if (!level && gm) r.event = gm->parkourplay ? "parkour" : gm->driftplay ? "drift" : "timetrial";
    r.car = CarSelectionHandler::carIndex;
    r.seed = seed;
    r.behaviour = int(VehicleSettings::behaviorType);
    r.wheelModel = car.wheelModel();
    r.camberFront = car.camber(true);
    r.camberRear = car.camber(false);
    r.suspensionFront = car.suspensionDistance(true);
    r.suspensionRear = car.suspensionDistance(false);
    r.stepSeconds = float(engine().time().fixedDeltaTime);
    r.recordedAt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    if (Leveldata* ld = Leveldata::instance.get()) staleResult_ = ld->levelcomplete || ld->levelfail;
    playerStore(engine());
    car.onStepInput = [this, &car](DriverInput& in) { onStep(car, in); };
}

void ReplayRecorder::onStep(VehicleController& car, const DriverInput& in) {
    Recording& r = recording_;
    uint32_t step = r.stepCount();
    if (step >= ReplayFile::kMaxSteps) return;  // what a file may hold
    if (step % Recording::kSnapshotEvery == 0) r.pushSnapshot(ReplayDriver::capture(car, step));
    r.pushInput(StepInput::of(in));
    meter_.observe(car, step, r.stepSeconds);
}

void ReplayRecorder::update() {
    if (done_ || !car_) return;
    Leveldata* ld = Leveldata::instance.get();
    bool result = ld && (ld->levelcomplete || ld->levelfail);
    if (staleResult_) {
        staleResult_ = result;  // an earlier event's, until the course starts afresh
    } else if (result) {
        finish(ld->levelcomplete);
        return;
    }
    // A free-roam event ends at its result screen (or when the player leaves it): the next
    // event gets a recorder of its own.
    GameManager* gm = GameManager::_instance.get();
    if (recording_.mode == RecordingMode::Event && gm && !eventRunning(*gm)) {
        Playarea* hud = Playarea::instance.get();
        bool won = hud && ((hud->prelevelcomplete && hud->prelevelcomplete->activeInHierarchy()) ||
                           (hud->levelcomplete && hud->levelcomplete->activeInHierarchy()));
        finish(won);
        engine().destroy(object());
    }
}

void ReplayRecorder::finish(bool complete) {
    if (done_) return;
    done_ = true;
    meter_.finish(complete, recording_);
    release();
    if (recording_.stepCount() > recording_.startStep) {
        ReplayStore& s = playerStore(engine());
        s.keep = ReplayStore::keepSetting();
        s.saveLater(recording_);
    }
}

void ReplayRecorder::release() {
    if (VehicleController* car = car_.get()) car->onStepInput = nullptr;
    car_.reset();
}

void ReplayRecorder::onDestroy() {
    // Left mid-run (the pause page's menu, a restart): the run so far is kept with the rest.
    if (!done_ && meter_.started()) finish(false);
    release();
    if (instance.get() == this) instance.reset();
}

}  // namespace skid

/*
 * Turns a pending recording into a session object that drives the player's car. play() only stores
 * the recording in static state. ensure(), called again by the frame hook, waits for the scene and
 * then builds the driver and wraps the car's step callback so that the meter sees each step. From
 * then on the physics steps move the replay along, while update() only watches for the step at
 * which START is due. The pending recording outlives the session, so a scene loaded again before
 * stop() gets a new one.
 */
#include "replay/ReplaySession.h"

#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

Handle<ReplaySession> ReplaySession::instance;

SKID_REGISTER_COMPONENT(ReplaySession)

void ReplaySession::describe(TypeBuilder<ReplaySession>& t) {
    t.field("step", [](const ReplaySession& s) {
        return FieldValue::ofNumber(s.driver_ ? double(s.driver_->step()) : 0.0);
    });
    t.field("finished",
            [](const ReplaySession& s) { return FieldValue::ofBool(s.driver_ && s.driver_->finished()); });
    t.instance(&ReplaySession::instance);
}

void ReplaySession::play(std::shared_ptr<const Recording> recording, ReplayDriver::Mode mode) {
    pending_ = std::move(recording);
    pendingMode_ = mode;
}

// Drops only the driver: the session object stays until its scene goes, and the handling preset is
// put back in onDestroy().
void ReplaySession::stop() {
    pending_.reset();
    if (ReplaySession* s = instance.get()) s->driver_.reset();
}

void ReplaySession::launchOptions(const Recording& r, AppOptions& out) {
    out.play = AppOptions::PlayMode::Levels;
    out.playLevel = r.level;
    out.playCar = r.car;
    out.seed = r.seed;
}

void ReplaySession::ensure(Engine& e) {
    if (!pending_ || instance) return;
    GameManager* gm = GameManager::_instance.get();
    VehicleController* car = PlayerCar::controller();
    // A step callback already in place means something else has the car, so the replay leaves it
    // alone and tries again at the next call.
    if (!gm || !car || car->onStepInput) return;
    ReplaySession* s = e.createObject("ReplaySession")->addComponent<ReplaySession>();
    instance = s;
    // Shared ownership keeps the recording alive for the driver after stop() or another play()
    // replaces pending_.
    s->recording_ = pending_;
    const Recording& r = *s->recording_;
    s->behaviourBefore_ = ReplayDriver::fitCar(r, *car);
    s->driver_ = std::make_unique<ReplayDriver>(r, *car, pendingMode_);
    // Measured after the driver has put the step's input in place, as the recorder measures.
    auto drive = car->onStepInput;
    car->onStepInput = [s, car, drive](DriverInput& in) {
        // Read before drive() so that the meter gets the number of the step about to be driven, as
        // the recorder reads its count before it adds the input.
        uint32_t step = s->driver_->step();
        drive(in);
        s->meter_.observe(*car, step, s->recording_->stepSeconds);
    };
}

void ReplaySession::update() {
    if (!driver_ || pressedStart_ || driver_->step() < recording_->startStep) return;
    // The player's START, pressed after the same number of steps as in the run.
    Playarea* hud = Playarea::instance.get();
    // pressedStart_ stays false until a button is really pressed, so a late HUD or panel is tried
    // again next frame.
    if (!hud) return;
    for (SceneObject* o : {hud->freeroamdesc_obj.get(), hud->missiondesc_obj.get()})
        if (o && o->activeInHierarchy())
            if (Button* b = o->getComponentInChildren<Button>()) {
                UiSystem::pressButton(engine(), *b->object());
                pressedStart_ = true;
            }
}

void ReplaySession::onDestroy() {
    driver_.reset();
    VehicleSettings::behaviorType = BehaviorType(behaviourBefore_);
    if (instance.get() == this) instance.reset();
}

}  // namespace skid

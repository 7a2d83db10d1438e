/*
 * Plays the run just recorded in the viewer without leaving the gameplay scene. update() shows the
 * replay buttons only while runToWatch() holds. WatchRun() builds the playback, notes the player's
 * car's pose and kinematic state, hides the car and opens the viewer with a callback; on leaving,
 * that callback runs giveBackPlayer(), which restores what was noted.
 */
#include "replay/RunReplay.h"

#include <memory>

#include "gameplay/Checkpoints.h"
#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/Ghost.h"
#include "replay/ReplayPlayback.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayViewer.h"
#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(RunReplay)

bool RunReplay::runToWatch() {
    ReplayRecorder* r = ReplayRecorder::instance.get();
    // The recorder must have stopped and hold at least one step and one snapshot.
    return r && !r->active() && r->recording().stepCount() > 0 && !r->recording().snapshots.empty();
}

void RunReplay::update() {
    const bool can = runToWatch();
    for (const auto& h : replayButtons)
        if (Button* b = h.get(); b && b->object()->activeSelf() != can) b->object()->setActive(can);
}

void RunReplay::WatchRun() {
    ReplayViewer* viewer = ReplayViewer::instance.get();
    // A second press while the viewer is already watching does nothing, so the noted pose is not
    // overwritten.
    if (!viewer || viewer->watching() || !runToWatch()) return;
    Sound_Manager::playButton();
    auto recording = std::make_shared<Recording>(ReplayRecorder::instance->recording());
    std::string error;
    // Created before the car is hidden, so a failure here leaves the scene as it was.
    auto playback = ReplayPlayback::create(engine(), recording, error);
    if (!playback) {
        logError("the run cannot be replayed: " + error);
        return;
    }
    // The player's car steps aside for the replay's, where it stopped.
    GameManager* gm = GameManager::_instance.get();
    hasPose_ = false;
    if (SceneObject* car = gm ? gm->myPlayer.get() : nullptr) {
        player_ = car;
        position_ = car->transform().position();
        rotation_ = car->transform().rotation();
        if (auto* vc = car->getComponentInChildren<VehicleController>(true)) kinematic_ = vc->kinematic();
        hasPose_ = true;
        car->setActive(false);
    }
    std::vector<SceneObject*> gates;
    // With no gate set for this level, `gates` stays empty and the viewer still opens.
    if (Checkpoints* cp = Checkpoints::instance.get();
        cp && gm && gm->levelNum >= 0 && size_t(gm->levelNum) < cp->checkpoint.size())
        if (SceneObject* set = cp->checkpoint[size_t(gm->levelNum)].get())
            for (const auto& g : set->children()) gates.push_back(g.get());
    // The callback holds a handle rather than `this`, because this component may be destroyed
    // before the player leaves the viewer.
    Handle<RunReplay> self = this;
    // The best run's ghost would drive on beside the replay: it waits out of sight too.
    Ghost* ghost = Ghost::instance.get();
    viewer->open(
        std::move(playback), ReplayViewer::tracksidePoints(gates),
        [self] {
            if (RunReplay* r = self.get()) r->giveBackPlayer();
        },
        ghost ? ghost->object() : nullptr);
}

void RunReplay::giveBackPlayer() {
    SceneObject* car = player_.get();
    // Cleared first, so the car is given back once per replay; a second call finds no car and
    // returns.
    player_.reset();
    if (!car || !hasPose_) return;
    car->setActive(true);
    if (auto* vc = car->getComponentInChildren<VehicleController>(true)) {
        if (Rigidbody* rb = vc->body()) {
            // The body goes back to where it stopped with no linear or angular velocity, so it
            // does not carry old motion on; the kinematic state is restored last.
            rb->teleport(position_, rotation_);
            rb->setVelocity({});
            rb->setAngularVelocity({});
        }
        vc->setKinematic(kinematic_);
    }
}

void RunReplay::describe(TypeBuilder<RunReplay>& t) {
    t.op("WatchRun", &RunReplay::WatchRun);
    t.field("runToWatch", [](const RunReplay&) { return FieldValue::ofBool(runToWatch()); });
}

}  // namespace skid

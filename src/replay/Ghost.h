#pragma once
// The ghost: on a level with a best run, a translucent copy of that run's car drives it beside
// the player, from the same start and on the same clock. It is drawn only: a copy of the car
// template's renderers and levels of detail, with see-through materials, and nothing of the
// physics (no body, no colliders, no controller), so it meets nothing. Its pose comes from
// the run's snapshots (Hermite between two, on position and velocity; slerp on rotation).
// At each gate the HUD shows the gap to it ("+1.3 s" behind, "-0.8 s" ahead, each in its own
// colour). The pause page's GHOST switch hides it; the choice is kept in the saved game.
//
// Made by ensure() (a frame hook the game adds) once the gameplay scene's GameManager and the
// player car are there, in Levels mode, when the replay folder holds a best run of the level.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "replay/Recording.h"
#include "replay/RunMeter.h"

namespace skid {

class Ghost : public ComponentOf<Ghost> {
    SKID_COMPONENT(Ghost)
public:
    static constexpr const char* kShownKey = "GhostShown";  // int: 1 shown (absent), 0 hidden
    static Handle<Ghost> instance;
    static bool shown();
    static void setShown(bool on);
    static void ensure(Engine& e);
    // The ghost of `run` in the open scene, its body copied from `car`'s template.
    static Ghost* make(Engine& e, std::shared_ptr<const Recording> run);

    // Where the ghost stands at a step of its run (between snapshots), and its wheels.
    CarSnapshot poseAt(double step) const;
    const Recording& run() const { return *run_; }
    // The last gap shown: seconds behind (+) or ahead (-) of the ghost; NaN before any gate.
    float lastGap() const { return lastGap_; }
    static std::string gapText(float seconds);
    static Color gapColour(float seconds);

    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<Ghost>& t);

private:
    void place(double step);
    void showGap(float gap);

    std::shared_ptr<const Recording> run_;
    Handle<SceneObject> body_;
    Handle<SceneObject> wheels_[4];
    Handle<Text> gapLabel_;
    RunMeter meter_;  // the player's run: when the clock starts and the gates are passed
    size_t gatesSeen_ = 0;
    float lastGap_ = 0;
    bool hasGap_ = false;
    double gapShownFor_ = 0;
};

}  // namespace skid

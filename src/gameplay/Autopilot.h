#pragma once
// The game's autopilot: a driver, not a teleport. It finds the car named "Player" and works
// its controls as a player would (throttle, brake, steering, handbrake) through the vehicle
// controller's input override. It drives the course that is shown: the checkpoint set whose
// next gate (its first active child, tagged "checkpoints") is in view of the hierarchy,
// joined through the racing-line hints under each gate ("RacingLine", and "DriftTurn" for a
// turn to take sliding). Steering is pure pursuit with a look-ahead that grows with speed;
// the speed comes from the curvature ahead (v = sqrt(grip / curvature)) and from the course's
// own limits (a gate's or hint's CourseHint: the take-off speed of a jump, a speed that
// leaves room to stop before a deck's end), with braking planned back from each; marked
// turns are entered with a handbrake flick; a gate crossed beside it is driven back to; a
// stuck car backs out, an overturned one is righted with the vehicle's reset. Like a player,
// it reads the mission popup for a moment and presses its START, and it waits while the car
// is held.
//
// One lives in any scene while `enabled` is set (ensure() makes it); the script command
// `autopilot on|off` and the flag --autopilot switch it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace skid {

class SceneObject;
class VehicleController;

class Autopilot : public ComponentOf<Autopilot> {
    SKID_COMPONENT(Autopilot)
public:
    static bool enabled;
    static Handle<Autopilot> instance;
    // Makes the autopilot object in the open scene when it is enabled and none is there.
    static void ensure(Engine& e);

    // --- how it drives (tunables) ---
    float lateralGrip = 7.2f;       // m/s^2 it dares in a steady turn
    float braking = 6.5f;           // m/s^2 it plans to brake with
    float topSpeed = 44.0f;         // m/s
    float cornerDeviation = 5.0f;   // how far (m) a rounded corner may pass from its hint point
    float driftEntrySpeed = 15.5f;  // m/s at a marked turn
    float wheelbase = 2.5f;

    // --- what it is doing (read by tests and the debug overlay) ---
    SceneObject* course() const { return course_.get(); }
    int nextGate() const { return nextGate_; }
    float targetSpeed() const { return targetSpeed_; }
    float pathOffset() const { return offset_; }
    int recoveries() const { return recoveries_; }
    int resets() const { return resets_; }
    int drifts() const { return drifts_; }

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(TypeBuilder<Autopilot>& t);

private:
    struct Sample {
        Vec2 p;
        float limit = 0;  // the speed the curve allows here
        float speed = 0;  // the planned speed, braking included
        int driftMark = -1;
    };
    VehicleController* car();
    bool findCourse();
    void plan(const VehicleController& vc);
    int progress(Vec2 at);
    bool missedNextGate(Vec2 at);
    void release();
    bool closePopup(float dt);

    Handle<SceneObject> player_;
    Handle<SceneObject> course_, gate_;
    float rescan_ = 0;
    float popupTime_ = 0;  // how long a popup it would close has been up
    int nextGate_ = -1;
    std::vector<Sample> path_;
    int at_ = 0;
    float targetSpeed_ = 0, offset_ = 0;
    // Recovery and drift state.
    float stuckTime_ = 0, reverseTime_ = 0, flickTime_ = 0, slideTime_ = 0, upsideTime_ = 0;
    int lastDriftMark_ = -1;
    int recoveries_ = 0, resets_ = 0, drifts_ = 0, reversesHere_ = 0;
    int reverseAt_ = -1;
    bool overriding_ = false;
    // A gate crossed beside it rather than through it: the path goes back for it.
    Handle<SceneObject> watched_;  // the gate whose side the car is on
    float watchedAlong_ = 0;       // metres past its line, negative before it
    int missedGate_ = -1;
};

}  // namespace skid

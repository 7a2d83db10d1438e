#pragma once
// One tween: its settings (written by TweenBuilder before its first pass) and its progress.
// The TweenManager owns every tween and steps it once per frame.
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/AlphaTargets.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCallback.h"
#include "platform/tween/TweenTypes.h"

namespace skid {

class Component;
class SceneObject;

// How the target vector of a move, rotate or scale tween is read.
enum class TweenMode {
    To,    // the end value
    By,    // an offset added to the value at the start (punch: the peak offset)
    From,  // the start value; the tween runs back to the value the object had when made
};

class TweenState {
public:
    TweenState(TweenId id, TweenKind kind, SceneObject& object, uint64_t frame);

    // --- settings ---
    const TweenId id;
    const TweenKind kind;
    TweenMode mode = TweenMode::To;
    Vec3 target;             // move, rotate (Euler degrees), scale
    float from = 0, to = 0;  // value tweens; alpha tweens use `to`
    Ease ease = Ease::OutExpo;
    double duration = 1;  // seconds of one pass
    double delay = 0;
    LoopType loopType = LoopType::None;
    int loopCount = 0;  // passes before a looping tween ends; 0: never ends
    Space space = Space::World;
    Axes axes = Axes::All;
    bool ignoreTimeScale = false;
    bool includeChildren = true;  // alpha tweens
    Handle<Component> owner;      // callbacks by name without a target go here, else to the object
    TweenCallback onUpdate, onComplete;
    Vec3 fromEnd;  // scale-from: the scale it returns to, taken when the tween was made

    // --- progress ---
    SceneObject* object() const { return object_.get(); }
    uint64_t createdFrame() const { return createdFrame_; }
    // Neither finished, stopped nor replaced, and its object lives.
    bool live() const { return !stopped_ && !finished_ && object_; }
    bool begun() const { return begun_; }
    void stop() { stopped_ = true; }

    // The first pass that sees this tween: a scale-from jumps to its start at once, even while
    // its delay runs.
    void arrive();
    // Adds this frame's time; true once the delay is over.
    bool tick(double dt);
    // Takes the start values (and the end, for relative and rotate tweens).
    void begin();
    // Applies the value for the time so far and fires the callbacks; the last pass finishes.
    void play();

    // The value of a value tween, or the eased fraction of the others, as last applied.
    float current() const { return current_; }

private:
    void apply(double fraction);
    Vec3 readVector() const;
    void writeVector(Vec3 v);

    Handle<SceneObject> object_;
    uint64_t createdFrame_;
    double clock_ = 0;  // seconds since the tween was made, in its own time
    bool arrived_ = false, begun_ = false, finished_ = false, stopped_ = false;
    Vec3 start_, end_;
    AlphaTargets alpha_;
    float current_ = 0;
};

}  // namespace skid

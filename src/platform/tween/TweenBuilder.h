#pragma once
// Sets up a tween made by the Tween facade, in the same statement that makes it:
//   Tween::scaleTo(button, {1.1f, 1.1f, 1}, 0.25).axes(Axes::XY).ease(Ease::Spring).loop(LoopType::PingPong);
// The tween does nothing until the next tween pass, so the order of the calls does not matter.
// A builder for a missing object is inert: every call does nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/tween/TweenState.h"

namespace skid {

class Component;
class SceneObject;

class TweenBuilder {
public:
    TweenBuilder() = default;
    explicit TweenBuilder(std::shared_ptr<TweenState> tween) : tween_(std::move(tween)) {}

    TweenBuilder& ease(Ease e);
    TweenBuilder& delay(double seconds);
    TweenBuilder& duration(double seconds);
    // Loop and ping-pong repeat forever unless given a count of passes (each way of a
    // ping-pong is one pass).
    TweenBuilder& loop(LoopType type, int passes = 0);
    TweenBuilder& space(Space s);
    TweenBuilder& local() { return space(Space::Local); }
    // Runs on unscaled time: on at time scale 0 (pause pages, frozen results).
    TweenBuilder& ignoreTimeScale(bool ignore = true);
    // The axes of a move, rotate or scale to drive; the others are left as they are.
    TweenBuilder& axes(Axes a);
    // Alpha tweens: fade the descendants' colours too (the default) or the object's alone.
    TweenBuilder& includeChildren(bool include);

    // Called after every step with the value of a value tween (or the eased fraction of the
    // others). By name: on the component the tween was made for, else on every component of
    // the tweened object that has the operation.
    TweenBuilder& onUpdate(std::string op);
    TweenBuilder& onUpdate(Component& target, std::string op);
    TweenBuilder& onUpdate(SceneObject& target, std::string op);
    TweenBuilder& onUpdate(std::function<void(float)> fn);
    // Called once when the tween ends on its own (never for an endless loop, a stopped or a
    // replaced tween).
    TweenBuilder& onComplete(std::string op, Value arg = {});
    TweenBuilder& onComplete(Component& target, std::string op, Value arg = {});
    TweenBuilder& onComplete(SceneObject& target, std::string op, Value arg = {});
    TweenBuilder& onComplete(std::function<void()> fn);

    TweenId id() const { return tween_ ? tween_->id : 0; }
    explicit operator bool() const { return tween_ != nullptr; }

private:
    void byName(TweenCallback& cb, std::string op, Value arg);

    std::shared_ptr<TweenState> tween_;
};

}  // namespace skid

/*
 * Writes settings into a TweenState that the manager's list shares, so a change made here reaches
 * the registered tween directly. Setters return the builder for chaining and leave a null state
 * alone. Setting an option again overwrites it, but a callback keeps its named operation and its
 * function side by side, and both run.
 */
#include "platform/tween/TweenBuilder.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

TweenBuilder& TweenBuilder::ease(Ease e) {
    if (tween_) tween_->ease = e;
    return *this;
}

TweenBuilder& TweenBuilder::delay(double seconds) {
    if (tween_) tween_->delay = std::max(0.0, seconds);
    return *this;
}

TweenBuilder& TweenBuilder::duration(double seconds) {
    // Replaces the duration given to the factory, with the same floor of 0.
    if (tween_) tween_->duration = std::max(0.0, seconds);
    return *this;
}

TweenBuilder& TweenBuilder::loop(LoopType type, int passes) {
    if (tween_) {
        tween_->loopType = type;
        // 0 means endless, so a negative count also loops forever. PingPong with 2 passes goes
        // there and back once.
        tween_->loopCount = std::max(0, passes);
    }
    return *this;
}

TweenBuilder& TweenBuilder::space(Space s) {
    if (tween_) tween_->space = s;
    return *this;
}

TweenBuilder& TweenBuilder::ignoreTimeScale(bool ignore) {
    if (tween_) tween_->ignoreTimeScale = ignore;
    return *this;
}

TweenBuilder& TweenBuilder::axes(Axes a) {
    if (tween_) tween_->axes = a;
    return *this;
}

TweenBuilder& TweenBuilder::includeChildren(bool include) {
    if (tween_) tween_->includeChildren = include;
    return *this;
}

// Needs a non-null tween_; the callers check it first.
void TweenBuilder::byName(TweenCallback& cb, std::string op, Value arg) {
    if (tween_->owner)
        cb.setOperation(tween_->owner, std::move(op), std::move(arg));
    else
        cb.setOperation(Handle<SceneObject>(tween_->object()), std::move(op), std::move(arg));
}

TweenBuilder& TweenBuilder::onUpdate(std::string op) {
    // The empty argument leaves nothing fixed, so the operation gets whatever value is passed when
    // the callback fires.
    if (tween_) byName(tween_->onUpdate, std::move(op), {});
    return *this;
}

TweenBuilder& TweenBuilder::onUpdate(Component& target, std::string op) {
    if (tween_) tween_->onUpdate.setOperation(Handle<Component>(target), std::move(op));
    return *this;
}

TweenBuilder& TweenBuilder::onUpdate(SceneObject& target, std::string op) {
    if (tween_) tween_->onUpdate.setOperation(Handle<SceneObject>(target), std::move(op));
    return *this;
}

TweenBuilder& TweenBuilder::onUpdate(std::function<void(float)> fn) {
    // An empty function clears one set earlier, since fire tests it before calling.
    if (tween_) tween_->onUpdate.setFunction(std::move(fn));
    return *this;
}

TweenBuilder& TweenBuilder::onComplete(std::string op, Value arg) {
    if (tween_) byName(tween_->onComplete, std::move(op), std::move(arg));
    return *this;
}

TweenBuilder& TweenBuilder::onComplete(Component& target, std::string op, Value arg) {
    if (tween_) tween_->onComplete.setOperation(Handle<Component>(target), std::move(op), std::move(arg));
    return *this;
}

TweenBuilder& TweenBuilder::onComplete(SceneObject& target, std::string op, Value arg) {
    if (tween_) tween_->onComplete.setOperation(Handle<SceneObject>(target), std::move(op), std::move(arg));
    return *this;
}

TweenBuilder& TweenBuilder::onComplete(std::function<void()> fn) {
    // An empty fn must be caught here: inside the lambda it would look like a set callback and
    // throw std::bad_function_call when the tween completes. An earlier function then stays in
    // place.
    if (tween_ && fn) tween_->onComplete.setFunction([fn = std::move(fn)](float) { fn(); });
    return *this;
}

}  // namespace skid

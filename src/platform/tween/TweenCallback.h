#pragma once
// What a tween calls on update or completion: an operation by name (on one component, or on
// every component of an object whose type has it), a C++ function, or both.
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace skid {

class Component;
class SceneObject;

class TweenCallback {
public:
    void setOperation(Handle<Component> target, std::string op, Value arg = {});
    void setOperation(Handle<SceneObject> target, std::string op, Value arg = {});
    void setFunction(std::function<void(float)> fn) { fn_ = std::move(fn); }
    bool empty() const { return op_.empty() && !fn_; }

    // Runs the function with `number` and the operation with `arg`, or with the fixed argument
    // given when `arg` is empty. A dead target is skipped.
    void fire(float number, const Value& arg = {});

private:
    std::string op_;
    Handle<Component> component_;  // the target when byComponent_
    Handle<SceneObject> object_;   // else every component on it that has the operation
    bool byComponent_ = false;
    Value fixedArg_;
    std::function<void(float)> fn_;
    bool warned_ = false;  // a missing operation is logged once, not every frame
};

}  // namespace skid

/*
 * Holds a named operation and a function, and fire runs whichever are set, the function first.
 * Both setOperation forms write the same fields, so the later call wins and clears the other kind
 * of target.
 */
#include "platform/tween/TweenCallback.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skid {

void TweenCallback::setOperation(Handle<Component> target, std::string op, Value arg) {
    op_ = std::move(op);
    component_ = target;
    object_.reset();
    byComponent_ = true;
    fixedArg_ = std::move(arg);
}

void TweenCallback::setOperation(Handle<SceneObject> target, std::string op, Value arg) {
    op_ = std::move(op);
    component_.reset();
    object_ = target;
    byComponent_ = false;
    fixedArg_ = std::move(arg);
}

void TweenCallback::fire(float number, const Value& arg) {
    if (fn_) fn_(number);
    if (op_.empty()) return;
    // Index 0 counts as no argument. An argument given to fire therefore wins over the one fixed
    // at setup.
    const Value& passed = arg.index() == 0 ? fixedArg_ : arg;
    if (byComponent_) {
        // A dead component ends the call; its object's other components are not tried instead.
        if (Component* c = component_.get()) c->call(op_, passed);
        return;
    }
    SceneObject* o = object_.get();
    if (!o) return;
    // Handles first: an operation may add or destroy components of this object.
    std::vector<Handle<Component>> targets;
    for (const auto& c : o->components())
        if (!c->destroying() && c->type().findOperation(op_)) targets.emplace_back(c.get());
    if (targets.empty() && !warned_) {
        warned_ = true;
        logError("tween callback: no component on \"" + o->name() + "\" has the operation \"" + op_ +
                 "\"; add it to that component's describe() or name another target");
    }
    // Each handle is resolved just before its call, so a component destroyed by an earlier
    // operation in this loop is skipped.
    for (auto& h : targets)
        if (Component* c = h.get()) c->call(op_, passed);
}

}  // namespace skid

/*
 * Stores and runs the calls attached to a widget event. Binding an operation or a listener appends
 * one entry and returns the event, so calls can be chained. Firing runs the entries in the order
 * they were added: each calls its listener if it has one, or else looks up the component on its
 * target and invokes the operation by name.
 */
#include "platform/ui/Binding.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skid {

void Binding::fire(const Value& widgetValue) const {
    if (listener) {
        listener(widgetValue);  // code listeners always see the widget's value
        return;
    }
    const Value& a = passValue ? widgetValue : arg;
    SceneObject* obj = target.get();
    if (!obj) return;  // the target is gone; a dead binding does nothing
    Component* c = obj->getComponent(component);
    if (!c) {
        logError("binding: \"" + obj->name() + "\" has no " + component + " for operation \"" + op + "\"");
        return;
    }
    c->type().invoke(*c, op, a);
}

UiEvent& UiEvent::bind(SceneObject* target, std::string component, std::string op, Value arg) {
    Binding b;
    b.target = target;
    b.component = std::move(component);
    b.op = std::move(op);
    b.arg = std::move(arg);
    bindings_.push_back(std::move(b));
    return *this;
}

UiEvent& UiEvent::bindValue(SceneObject* target, std::string component, std::string op) {
    bind(target, std::move(component), std::move(op));
    // bind has just appended this entry, so back() is the one to mark.
    bindings_.back().passValue = true;
    return *this;
}

UiEvent& UiEvent::listen(std::function<void(const Value&)> fn) {
    Binding b;
    b.listener = std::move(fn);
    bindings_.push_back(std::move(b));
    return *this;
}

void UiEvent::fire(const Value& widgetValue) const {
    // A binding added by a handler first runs at the next fire; one it clears still runs this
    // time.
    auto copy = bindings_;  // a handler may rebind this event
    for (const auto& b : copy) b.fire(widgetValue);
}

}  // namespace skid

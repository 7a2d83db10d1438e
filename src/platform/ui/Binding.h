#pragma once
// What a widget event calls: an operation by name on a component of a target object (with a
// fixed argument, or the widget's own value), or a listener in code.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace skid {

class SceneObject;

struct Binding {
    Handle<SceneObject> target;
    std::string component;  // type name of the component on target
    std::string op;
    Value arg;               // fixed argument; ignored when passValue is set
    bool passValue = false;  // pass the widget's value (slider, dropdown) instead
    std::function<void(const Value&)> listener;

    void fire(const Value& widgetValue) const;
};

class UiEvent {
public:
    // Binds an operation of `component` on `target`.
    UiEvent& bind(SceneObject* target, std::string component, std::string op, Value arg = {});
    // Binds an operation that takes the widget's value.
    UiEvent& bindValue(SceneObject* target, std::string component, std::string op);
    UiEvent& listen(std::function<void(const Value&)> fn);
    void fire(const Value& widgetValue = {}) const;
    const std::vector<Binding>& bindings() const { return bindings_; }
    void clear() { bindings_.clear(); }

private:
    std::vector<Binding> bindings_;
};

}  // namespace skid

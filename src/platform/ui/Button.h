/*
 * Fires its click bindings when a press it holds is released inside it, or when the click
 * operation is invoked.
 */
#pragma once
#include "platform/ui/Binding.h"
#include "platform/ui/Selectable.h"

namespace skid {

class Button : public ComponentOf<Button, Selectable> {
    SKID_COMPONENT(Button)
public:
    UiEvent onClick;

    // Fires the click bindings (the press itself is routed by UiSystem).
    void click() {
        if (interactable && isActiveAndEnabled()) onClick.fire();
    }
    void pointerUp(Vec2 point, bool inside) override {
        // Read before the base class handles the release, so the test below sees the state from
        // before that call.
        bool was = pressed();
        Selectable::pointerUp(point, inside);
        if (was && inside) click();
    }
    void setInteractable(int on) { interactable = on != 0; }

    static void describe(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable);
        t.op("click", &Button::click);
    }
};

}  // namespace skid

#pragma once
// A widget that takes presses: Button, Slider, ScrollBar, Dropdown. Pointer events reach it
// through UiSystem's routing, the same for a finger, a mouse and a test script.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class Selectable : public Component {
public:
    bool interactable = true;
    // Keyboard and controller navigation (UiFocus): the screen's main action, where the focus
    // lands when the screen opens; whether the focus may stop here at all (not the driving
    // HUD's buttons, which confirm would press mid-drive); and a button that the back action
    // presses (the screen's own back or close button).
    bool focusFirst = false;
    bool focusable = true;
    bool backAction = false;
    bool pressed() const { return pressed_; }

    virtual void pointerDown(Vec2 point) {
        (void)point;
        pressed_ = true;
    }
    virtual void pointerDrag(Vec2 point) { (void)point; }
    // `inside`: the pointer was released over this widget.
    virtual void pointerUp(Vec2 point, bool inside) {
        (void)point;
        (void)inside;
        pressed_ = false;
    }
    void cancelPress() { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace skid

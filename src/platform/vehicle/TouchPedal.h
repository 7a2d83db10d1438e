#pragma once
// An on-screen driving control that acts for as long as a finger holds it down.
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"

namespace skid {

class TouchPedal : public ComponentOf<TouchPedal, Selectable> {
    SKID_COMPONENT(TouchPedal)
public:
    TouchPedal() { focusable = false; }  // a finger's, never the keyboard's
    bool held() const { return pressed() && interactable && isActiveAndEnabled(); }
    void onDisable() override { cancelPress(); }
    static void describe(TypeBuilder<TouchPedal>& t) {
        t.field("held", [](const TouchPedal& p) { return FieldValue::ofBool(p.held()); });
    }
};

// A steering slider: the finger's place across it steers, from full left at its left end to
// full right at its right; letting go centres the wheel. Moves its thumb to match.
class TouchSteerSlider : public ComponentOf<TouchSteerSlider, Selectable> {
    SKID_COMPONENT(TouchSteerSlider)
public:
    TouchSteerSlider() { focusable = false; }
    Handle<SceneObject> Thumb;
    float deadZone = 0.08f;  // share of half the width that steers straight

    float value() const { return isActiveAndEnabled() && interactable ? value_ : 0.0f; }
    void pointerDown(Vec2 point) override;
    void pointerDrag(Vec2 point) override;
    void pointerUp(Vec2 point, bool inside) override;
    void onDisable() override;
    static void describe(TypeBuilder<TouchSteerSlider>& t) {
        t.field("value", [](const TouchSteerSlider& s) { return FieldValue::ofNumber(s.value()); });
    }

private:
    void setFrom(Vec2 point);
    void place();
    float value_ = 0;
};

}  // namespace skid

#pragma once
// An on-screen driving control that acts for as long as a finger holds it down.
#include "platform/ui/Selectable.h"

namespace skid {

class TouchPedal : public ComponentOf<TouchPedal, Selectable> {
    SKID_COMPONENT(TouchPedal)
public:
    bool held() const { return pressed() && interactable && isActiveAndEnabled(); }
    void onDisable() override { cancelPress(); }
    static void describe(TypeBuilder<TouchPedal>& t) {
        t.field("held", [](const TouchPedal& p) { return FieldValue::ofBool(p.held()); });
    }
};

}  // namespace skid

#pragma once
// The destruction event's timer, on GameManager.woodenboxevent: counts down once
// the event runs and fails the run when the time is up.
#include "platform/core/Component.h"

namespace skid {

class woodenboxplayevent : public ComponentOf<woodenboxplayevent> {
    SKID_COMPONENT(woodenboxplayevent)
public:
    static Handle<woodenboxplayevent> instance;
    float TimeRemaining = 0;
    bool eventstart = false;

    void awake() override { instance = this; }
    void update() override;
    void calllvlfail();
    static void describe(TypeBuilder<woodenboxplayevent>& t);
};

}  // namespace skid

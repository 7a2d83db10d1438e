/*
 * Counts the time down onto the HUD and, when it runs out, fails the run in two stages. update()
 * first shows the prelevelfail object and freezes the car; calllvlfail(), invoked 1.5 seconds
 * later, shows levelfail and lifts the freeze.
 */
#include "gameplay/woodenboxplayevent.h"

#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"

namespace skid {

SKID_REGISTER_COMPONENT(woodenboxplayevent)

Handle<woodenboxplayevent> woodenboxplayevent::instance;

void woodenboxplayevent::describe(TypeBuilder<woodenboxplayevent>& t) {
    t.op("calllvlfail", &woodenboxplayevent::calllvlfail);
    t.field("TimeRemaining", &woodenboxplayevent::TimeRemaining)
        .field("eventstart", &woodenboxplayevent::eventstart);
    t.instance(&woodenboxplayevent::instance);
}

void woodenboxplayevent::update() {
    // TimeRemaining must be set before the first update: from its default of 0, the first frame
    // already takes the fail path. eventstart is not consulted here.
    TimeRemaining -= float(engine().time().deltaTime);
    Playarea* hud = Playarea::instance.get();
    if (TimeRemaining > 0) {
        if (hud)
            if (Text* t = hud->Timer.get()) t->text = Leveldata::timerText(TimeRemaining);
        return;
    }
    // No latch: this repeats every frame until the event object is hidden.
    if (hud) setActive(hud->prelevelfail, true);
    PlayerCar::freeze(true);
    invoke("calllvlfail", 1.5);
}

void woodenboxplayevent::calllvlfail() {
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->levelfail, true);
    PlayerCar::freeze(false);
}

}  // namespace skid

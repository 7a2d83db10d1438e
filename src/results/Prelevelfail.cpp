/*
 * Runs the countdown of the continue offer. While the object is active, update fills the ring, and
 * a full ring opens the fail panel and marks the level as failed. Onwatchclick only asks for the
 * video; videoresumereward is what puts the run back in motion.
 */
#include "results/Prelevelfail.h"

#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "shell/AdManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(Prelevelfail)

Handle<Prelevelfail> Prelevelfail::instance;

void Prelevelfail::describe(TypeBuilder<Prelevelfail>& t) {
    t.op("Onwatchclick", &Prelevelfail::Onwatchclick)
        .op("videoresumereward", &Prelevelfail::videoresumereward);
    // Reads as 0 when no image is attached.
    t.field("fillanim", &Prelevelfail::fillanim).field("fillAmount", [](const Prelevelfail& p) {
        const Image* i = p.fillanim.get();
        return FieldValue::ofNumber(i ? i->fillAmount : 0);
    });
    t.instance(&Prelevelfail::instance);
}

// Emptying the ring here gives an offer shown a second time its full waiting time again.
void Prelevelfail::onEnable() {
    instance = this;
    if (Image* i = fillanim.get()) i->setFillAmount(0);
}

void Prelevelfail::start() {
    if (Image* i = fillanim.get()) i->setFillAmount(0);
}

void Prelevelfail::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void Prelevelfail::update() {
    Image* fill = fillanim.get();
    if (fill && fill->fillAmount < 1) {
        // 0.005 a sixtieth of a second: the same 3.35 s to the fail panel at any frame rate.
        fill->setFillAmount(fill->fillAmount + 0.005f * float(engine().time().deltaTime * 60.0));
        return;
    }
    // Reached once the ring is full, or at once when there is no ring image to wait for.
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->levelfail, true);
    if (Leveldata* ld = Leveldata::instance.get()) ld->levelfail = true;
}

void Prelevelfail::Onwatchclick() {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(RewardCode::Continue);
}

// Sets the timer to 30 rather than adding to it, then hides the offer and lets the car move.
void Prelevelfail::videoresumereward() {
    Leveldata* ld = Leveldata::instance.get();
    if (ld) ld->TimeRemaining = 30;
    object()->setActive(false);
    // The fail overlay under the offer goes with it, or it would cover the run that goes on.
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->prelevelfail, false);
    PlayerCar::freeze(false);
    if (ld) ld->callPLFCanvas = false;
    AdManager::rewardGranted();
}

}  // namespace skid

/*
 * Reveals the close button five seconds after start; callRate() and callrateclose() both hide the
 * popup, whose handle the ad manager holds.
 */
#include "shell/rate.h"

#include "shell/AdManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(rate)

void rate::describe(TypeBuilder<rate>& t) {
    t.op("callRate", &rate::callRate)
        .op("callrateclose", &rate::callrateclose)
        .op("showClose", &rate::showClose);
}

void rate::start() {
    invoke("showClose", 5.0);
}

void rate::showClose() {
    if (SceneObject* c = closebtn.get()) c->setActive(true);
}

void rate::callRate() {
    AdManager* ads = AdManager::Instance();
    // With no ad manager there is no handle to the popup either, so nothing changes.
    if (!ads) return;
    ads->RateUS();
    if (SceneObject* p = ads->Ratepopup.get()) p->setActive(false);
}

void rate::callrateclose() {
    if (AdManager* ads = AdManager::Instance())
        if (SceneObject* p = ads->Ratepopup.get()) p->setActive(false);
}

}  // namespace skid

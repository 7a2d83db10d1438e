/*
 * Waits out the splash delay, hides the picture, then calls callbonus() on the ad manager; with no
 * manager the sequence ends at the hidden picture.
 */
#include "shell/XMLMenu.h"

#include "shell/AdManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(XMLMenu)

void XMLMenu::describe(TypeBuilder<XMLMenu>& t) {
    t.field("splashimage", &XMLMenu::splashimage);
}

void XMLMenu::start() {
    startSequence(CloseSplashscreen(), "CloseSplashscreen");
}

Sequence XMLMenu::CloseSplashscreen() {
    co_await waitSeconds(splashSeconds);
    if (SceneObject* s = splashimage.get()) s->setActive(false);
    if (AdManager* ads = AdManager::Instance()) ads->callbonus();
}

}  // namespace skid

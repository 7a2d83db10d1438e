/*
 * Gathers the finished run's figures from the gameplay singletons and the preference store, and
 * does the clean-up the panels share. Nothing is cached: each call looks its source up again, and
 * a missing singleton gives 0 instead of an error. The figures therefore have to be read before
 * their sources are reset or destroyed.
 */
#include "results/RunResults.h"

#include "gameplay/Carcollisiondetector.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace skid {

std::string RunResults::driftText() {
    GameManager* gm = GameManager::_instance.get();
    int level = gm ? gm->levelNum : 0;
    return std::to_string(Prefs::store().getInt(DriftScoring::driftKey(level))) + "M";
}

int RunResults::jumpTotal() {
    Playarea* hud = Playarea::instance.get();
    return hud ? hud->totaljumpinair_score : 0;
}

int RunResults::cash() {
    DriftScoring* drift = DriftScoring::instance.get();
    // totalcash is static, so it counts even when no detector is alive; only the drift bonus needs
    // its object. With a bonus of 120 and cash of 300 the result is 420.
    return (drift ? drift->totalbonusdrift : 0) + Carcollisiondetector::totalcash;
}

int RunResults::gems() {
    Carcollisiondetector* d = Carcollisiondetector::instance.get();
    return d ? d->diamondcount_lvl : 0;
}

void RunResults::show(const Handle<SceneObject>& target, const std::string& text) {
    SceneObject* o = target.get();
    if (!o) return;
    // The object's own Text wins; a child is searched for only when it has none.
    Text* t = o->getComponent<Text>();
    if (!t) t = o->getComponentInChildren<Text>(true);
    if (t) t->text = text;
}

void RunResults::clearModeFlags() {
    if (GameManager* gm = GameManager::_instance.get()) {
        gm->driftplay = false;
        gm->timetrailplay = false;
        gm->parkourplay = false;
        gm->boxbreakplay = false;
    }
}

void RunResults::destroyPlayer() {
    GameManager* gm = GameManager::_instance.get();
    SceneObject* car = gm ? gm->myPlayer.get() : nullptr;
    if (!car)
        if (Engine* e = Engine::current()) car = e->find(PlayerCar::kName);
    if (car) car->engine().destroy(car);
}

}  // namespace skid

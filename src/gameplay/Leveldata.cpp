/*
 * Runs the countdown of one course and turns its end into a fail sequence. The update lowers
 * TimeRemaining and, at zero, shows the first fail panel, freezes the car and schedules
 * callplfcanvas. A missed target takes the other route, from callevelfailpre to calllvlfail, which
 * releases the car again. The flags levelcomplete and callPLFCanvas keep these routes from
 * starting after a finish or a second time.
 */
#include "gameplay/Leveldata.h"

#include <cmath>
#include <cstdio>

#include "gameplay/DriftScoring.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace skid {

SKID_REGISTER_COMPONENT(Leveldata)

Handle<Leveldata> Leveldata::instance;

void Leveldata::describe(TypeBuilder<Leveldata>& t) {
    t.op("callevelfailpre", &Leveldata::callevelfailpre)
        .op("callplfcanvas", &Leveldata::callplfcanvas)
        .op("calllvlfail", &Leveldata::calllvlfail)
        .op("SetTimeRemaining", ArgKind::Float,
            [](Leveldata& l, const Value& v) { l.TimeRemaining = std::get<float>(v); });
    t.staticField("instance", [] { return fieldOfComponent(Leveldata::instance.get()); })
        .field("driftslider", &Leveldata::driftslider)
        .field("fillRect", &Leveldata::fillRect)
        .field("TimeRemaining", &Leveldata::TimeRemaining)
        .field("driftslide_maxvalve", &Leveldata::driftslide_maxvalve)
        .field("levelcomplete", &Leveldata::levelcomplete)
        .field("levelfail", &Leveldata::levelfail)
        .field("timerend", &Leveldata::timerend)
        .field("callPLFCanvas", &Leveldata::callPLFCanvas);
    t.instance(&Leveldata::instance);
}

// Both parts are rounded down: 125.7 seconds give 2 minutes and 5 seconds, written " 02:05".
std::string Leveldata::timerText(float seconds) {
    int m = int(std::floor(seconds / 60.0f));
    int s = int(std::floor(std::fmod(seconds, 60.0f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, " %02d:%02d", m, s);
    return buf;
}

void Leveldata::start() {
    instance = this;
    levelcomplete = false;
    levelfail = false;
    Playarea* hud = Playarea::instance.get();
    Slider* bar = driftslider.get();
    // The bar gets its range before the value is set below. With a target of 0 neither the bar nor
    // the target label is touched here.
    if (driftslide_maxvalve != 0) {
        if (bar) {
            bar->maxValue = float(driftslide_maxvalve);
            bar->object()->setActive(true);
        }
        if (hud)
            if (Text* t = hud->totaldrift_valve.get()) t->text = std::to_string(driftslide_maxvalve);
    }
    if (bar) bar->setValue(0);
    if (DriftScoring* drift = DriftScoring::instance.get()) {
        drift->totaldrift = 0;
        // The label shows the stored count, not the total that was just set to zero.
        if (hud)
            if (Text* t = hud->TotalDrift_reached.get())
                t->text = std::to_string(Prefs::store().getInt("GameEnums.cardrift"));
    }
    callPLFCanvas = false;
}

// Another course may have taken the handle over since, and its entry must survive.
void Leveldata::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void Leveldata::update() {
    Playarea* hud = Playarea::instance.get();
    if (DriftScoring* drift = DriftScoring::instance.get())
        if (Slider* bar = driftslider.get()) bar->setValue(float(drift->totalcardrift));
    // The mission popup holds the clock.
    bool held = hud && hud->missiondesc_obj && hud->missiondesc_obj->activeInHierarchy();
    if (!held) {
        TimeRemaining -= float(engine().time().deltaTime);
        // Nothing is written at zero or below, so the label never shows a negative time and keeps
        // its last text.
        if (TimeRemaining > 0 && hud)
            if (Text* t = hud->Timer.get()) t->text = timerText(TimeRemaining);
    }
    bool panelShown = hud && hud->levelcomplete && hud->levelcomplete->activeInHierarchy();
    // Time stays at or below zero in the following frames, so callPLFCanvas is what makes this
    // happen once. It has to be cleared before running out of time can raise the failure again.
    if (TimeRemaining <= 0 && !panelShown && !levelcomplete && !callPLFCanvas) {
        if (hud) setActive(hud->prelevelfail, true);
        PlayerCar::freeze(true);
        levelfail = true;
        invoke("callplfcanvas", 1.15);
        callPLFCanvas = true;
    }
}

void Leveldata::callplfcanvas() {
    // Checked again because the course may have been completed during the 1.15 s delay.
    if (levelcomplete) return;
    if (Playarea* hud = Playarea::instance.get()) {
        setActive(hud->prelevelfail, true);
        setActive(hud->prelevelfail_canvas, true);
    }
    if (PlayerCar::controller()) PlayerCar::freeze(true);
}

void Leveldata::callevelfailpre() {
    if (levelcomplete) return;
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->prelevelfail, true);
    PlayerCar::freeze(true);
    levelfail = true;
    // The car stays frozen for these 1.5 s, until calllvlfail shows the panel and lets it go.
    invoke("calllvlfail", 1.5);
}

void Leveldata::calllvlfail() {
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->levelfail, true);
    if (PlayerCar::controller()) PlayerCar::freeze(false);
}

}  // namespace skid

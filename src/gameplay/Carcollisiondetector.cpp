/*
 * Turns the car's trigger contacts into game events by the tag of the volume touched. A contact
 * passes the repeat check in onTriggerEnter and then the tag tests in turn; a gate goes on through
 * advanceCourse and, outside parkour, completionTest, which may fail the run or schedule
 * calllvlcomplete. The delayed finish and the re-arming of a speed trap go through invoke() by
 * name, and afterdelay also ends a return to the save point. Pickup and gate counts are kept here,
 * while mode, level index and goals are read from GameManager, LevelSelectionHandler and
 * Leveldata.
 */
#include "gameplay/Carcollisiondetector.h"

#include <cmath>

#include "gameplay/Checkpoints.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Leveldata.h"
#include "gameplay/PlayEffects.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/speed_capture.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/Sound_Manager.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(Carcollisiondetector)

Handle<Carcollisiondetector> Carcollisiondetector::instance;

namespace {

// Gives null for an index outside the list as well as for an empty handle, so a level without a
// course reaches advanceCourse and completionTest as null, which both accept.
SceneObject* at(const std::vector<Handle<SceneObject>>& v, int i) {
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)].get() : nullptr;
}

void setText(const Handle<Text>& t, const std::string& s) {
    if (Text* x = t.get()) x->text = s;
}

bool roaming() {
    return LevelSelectionHandler::leveltype == LevelType::FreeRoam ||
           LevelSelectionHandler::leveltype == LevelType::TrafficMode;
}

// Without a scorer the total reads 0, and a drift target of 0 or more then counts as missed.
int totalcardrift() {
    DriftScoring* d = DriftScoring::instance.get();
    return d ? d->totalcardrift : 0;
}

}  // namespace

void Carcollisiondetector::describe(TypeBuilder<Carcollisiondetector>& t) {
    // invoke() finds the delayed methods by these strings, so renaming one means changing its
    // string here and at every invoke() call.
    t.op("Resetspeedcollider", &Carcollisiondetector::Resetspeedcollider)
        .op("Carrestpos", &Carcollisiondetector::Carrestpos)
        .op("calllvlcomplete", &Carcollisiondetector::calllvlcomplete)
        .op("afterdelay", &Carcollisiondetector::afterdelay);
    t.field("car_camera", &Carcollisiondetector::car_camera)
        .field("savepoint", &Carcollisiondetector::savepoint)
        .staticField("totalcash", &Carcollisiondetector::totalcash)
        .field("woodenboxcount", &Carcollisiondetector::woodenboxcount)
        .field("cashplus", &Carcollisiondetector::cashplus)
        .field("diamondplus", &Carcollisiondetector::diamondplus)
        .field("diamondcount_lvl", &Carcollisiondetector::diamondcount_lvl)
        .field("totaldiamonds", &Carcollisiondetector::totaldiamonds)
        .field("count_checkpoint", &Carcollisiondetector::count_checkpoint)
        .field("tooslow", &Carcollisiondetector::tooslow)
        .field("lastspeed_trig", &Carcollisiondetector::lastspeed_trig)
        .field("myObj", &Carcollisiondetector::myObj);
    t.instance(&Carcollisiondetector::instance);
}

void Carcollisiondetector::start() {
    instance = this;
    // The total is static and outlives the component, so each newly started car has to clear it.
    totalcash = 0;
    if (GameManager* gm = GameManager::_instance.get()) {
        if (LevelSelectionHandler::leveltype == LevelType::Levels)
            savepoint = at(gm->spawnpoint, gm->levelNum);
        else
            savepoint = at(gm->spawnpoint_freeroam, gm->levelNum);
    }
}

void Carcollisiondetector::onDestroy() {
    // Another car's start may already have taken over the instance; only its present holder may
    // clear it.
    if (instance.get() == this) instance.reset();
}

void Carcollisiondetector::onTriggerEnter(Collider& other) {
    // A car touches a volume with each of its colliders; the volume counts once per step.
    uint64_t step = PhysicsWorld::of(engine()).stepCount();
    // Volume and step must both match: the same volume entered in a later step is a new contact
    // and counts again.
    if (&other == lastEntered_ && step == lastEnteredStep_) return;
    lastEntered_ = &other;
    lastEnteredStep_ = step;

    SceneObject& vol = *other.object();
    const std::string tag = vol.tag;  // a copy: the handlers may hide or change the volume
    Playarea* hud = Playarea::instance.get();
    if (tag == "diamond") {
        diamondplus = Wallet::saturatingAdd(Wallet::gems(), 1);  // a full purse stays full
        diamondcount_lvl += 1;
        startSequence(Startactive_diamond(), "Startactive_diamond");
        totaldiamonds = diamondplus;
        vol.setActive(false);
        // Adds the difference rather than a fixed 1. With 41 gems diamondplus is 42 and 1 is
        // added; with a full purse the sum does not grow and 0 is added.
        Wallet::addGems(totaldiamonds - Wallet::gems());
        if (hud) setText(hud->diamondcount, "gems: " + std::to_string(Wallet::gems()));
    }
    if (tag == "speeddetector") speedTrap(vol);
    if (tag == "checkpoints") {
        // The gate becomes the save point before advanceCourse hides it. Hiding only deactivates
        // the object, so Carrestpos can still read its position and heading.
        savepoint = &vol;
        count_checkpoint += 1;
        Sound_Manager::play(&Sound_Manager::Sound_Checkpoint);
        int n = count_checkpoint;
        GameManager* gm = GameManager::_instance.get();
        Checkpoints* cp = Checkpoints::instance.get();
        if (gm && cp) {
            bool levels = LevelSelectionHandler::leveltype == LevelType::Levels;
            if (levels) {
                SceneObject* c = at(cp->checkpoint, gm->levelNum);
                advanceCourse(c, n);
                if (!completionTest(c, n, false)) return;
            }
            // A roaming time trial runs on the same checkpoint sets as the levels; the last
            // argument asks completionTest for its other order of overlay and drift goal.
            if (roaming() && gm->timetrailplay) {
                SceneObject* c = at(cp->checkpoint, gm->levelNum);
                advanceCourse(c, n);
                if (!completionTest(c, n, true)) return;
            }
            // Parkour has its own sets and index, and its finish is tested here instead of in
            // completionTest: the remaining time plays no part, and levelcomplete is set even
            // while roaming.
            if (roaming() && gm->parkourplay) {
                SceneObject* c = at(cp->parkourcheckpoint, gm->p_levelNum);
                advanceCourse(c, n);
                if (c && size_t(n) == c->childCount()) {
                    Leveldata* ld = Leveldata::instance.get();
                    int target = ld ? ld->driftslide_maxvalve : 0;
                    if (target >= totalcardrift()) {
                        if (ld) ld->callevelfailpre();
                        return;
                    }
                    if (hud) setActive(hud->prelevelcomplete, true);
                    invoke("calllvlcomplete", 1.5);
                    if (ld) ld->levelcomplete = true;
                }
            }
            if (!levels && gm->driftplay) {
                SceneObject* c = at(cp->checkpoint, gm->levelNum);
                advanceCourse(c, n);
                if (!completionTest(c, n, false)) return;
            }
        }
    }
    if (tag == "woodenbox") box(vol);
    if (tag == "dollar") {
        cashplus += 1;
        // Recomputed from the count, so the third pickup makes it 600. This is only a tally; the
        // Wallet is not touched here.
        totalcash = cashplus * 200;
        vol.setActive(false);
    }
    if (tag == "Destroyer")
        if (GameManager* gm = GameManager::_instance.get()) gm->callevelfailpre();
}

// Gates are children in passing order, so after n passes child n - 1 is the one behind and child n
// the next. In a set of five, n = 2 hides child 1 and shows child 2, while n = 5 hides child 4 and
// shows nothing more. The check for n below 1 keeps n - 1 from wrapping round as a size_t.
void Carcollisiondetector::advanceCourse(SceneObject* course, int n) {
    if (!course || n < 1) return;
    if (SceneObject* passed = course->child(size_t(n - 1))) passed->setActive(false);
    if (Checkpoints* cp = Checkpoints::instance.get()) setText(cp->completed_checkpoints, std::to_string(n));
    if (size_t(n) < course->childCount()) {
        SceneObject* next = course->child(size_t(n));
        next->setActive(true);
        // The gate's own scale is read first because the tween grows it from zero height back to
        // that scale. Ignoring the time scale lets it finish even while a speed trap holds the
        // game at 0.
        Vec3 normal = next->transform().localScale;
        Tween::scaleFrom(next, {normal.x, 0, normal.z}, 0.5)
            .axes(Axes::Y)
            .ease(Ease::Linear)
            .local()
            .ignoreTimeScale();
    }
}

// True means only that the caller may go on, not that the course is complete: it is also the
// answer for a missing course, gates still to pass, no Leveldata, or time below 0. Exactly 0
// seconds left still counts as in time.
bool Carcollisiondetector::completionTest(SceneObject* course, int n, bool timeTrialOrder) {
    Leveldata* ld = Leveldata::instance.get();
    if (!course || size_t(n) != course->childCount() || !ld || ld->TimeRemaining < 0) return true;
    GameManager* gm = GameManager::_instance.get();
    Playarea* hud = Playarea::instance.get();
    // The total has to exceed the target: 500 against a target of 500 fails, 501 passes.
    bool driftFails = ld->driftslide_maxvalve >= totalcardrift();
    if (gm && gm->isroaming && timeTrialOrder) {
        // The roaming time trial shows the complete overlay before it applies the drift goal.
        if (hud) setActive(hud->prelevelcomplete, true);
        if (driftFails) {
            ld->callevelfailpre();
            return false;
        }
    } else {
        if (driftFails) {
            ld->callevelfailpre();
            return false;
        }
        if (hud) setActive(hud->prelevelcomplete, true);
        // A finish while roaming leaves this flag alone; it gets the overlay and the delayed
        // calllvlcomplete only.
        if (!(gm && gm->isroaming)) ld->levelcomplete = true;
    }
    invoke("calllvlcomplete", 1.5);
    return true;
}

void Carcollisiondetector::speedTrap(SceneObject& trap) {
    speed_capture* T = trap.getComponent<speed_capture>();
    // The trap's settings may sit on the volume itself or on a parent; a volume with neither is
    // ignored and stays active.
    if (!T) T = trap.getComponentInParent<speed_capture>();
    if (!T) return;
    Playarea* hud = Playarea::instance.get();
    float v = PlayerCar::speedKmh();
    int shown = int(std::nearbyint(v));  // halves to the even neighbour
    // The test uses the unrounded speed, the text the rounded one: 79.6 against a limit of 80 is
    // shown as 80 and is still too slow.
    if (v >= float(T->speedvalve)) {
        tooslow = false;
        trap.setActive(false);
        setActive(car_camera, true);
        if (hud) {
            setActive(hud->speedcapture_obj, true);
            setText(hud->speedKMPH, std::to_string(shown) + " <size=25>KMH</size>");
            setText(hud->reward_speedcapture, "Reward : $ " + std::to_string(T->speedreward));
        }
        Wallet::addCoins(T->speedreward);
        engine().setTimeScale(0);
    } else {
        tooslow = true;
        // The trap to re-arm is looked up by name, so trap names need to be unique in the scene
        // for the right one to return. The touched volume itself stands in when the search finds
        // nothing.
        lastspeed_trig = engine().find(trap.name(), true);
        if (!lastspeed_trig) lastspeed_trig = &trap;
        trap.setActive(false);
        setActive(car_camera, true);
        if (hud) setActive(hud->speedcapture_obj, true);
        engine().setTimeScale(0);
        if (hud) {
            setText(hud->speedKMPH, std::to_string(shown) + " <size=25>KMH</size> Too slow");
            setText(hud->reward_speedcapture, "Reward : $ 0");
        }
    }
}

void Carcollisiondetector::box(SceneObject& b) {
    GameManager* gm = GameManager::_instance.get();
    // Only the direct children's renderers are switched off. The box object stays active, since
    // the effect to play is a component on it.
    auto breakBox = [&b] {
        for (const auto& child : b.children())
            if (auto* r = child->getComponent<Renderer>()) r->setEnabled(false);
        if (auto* fx = b.getComponent<PlayEffects>()) fx->playwoodeneffect();
    };
    if (gm && gm->boxbreakplay) {
        woodenboxcount += 1;
        if (Playarea* hud = Playarea::instance.get())
            setText(hud->box_target,
                    "BOX: " + std::to_string(woodenboxcount) + " / " + std::to_string(gm->breakbox_num));
        breakBox();
        // Equality lets the event finish once: with 10 boxes asked for, the tenth ends it and an
        // eleventh is only counted. The car is frozen at once here, whereas after a course it
        // stays free until calllvlcomplete runs.
        if (woodenboxcount == gm->breakbox_num) {
            if (Playarea* hud = Playarea::instance.get()) setActive(hud->prelevelcomplete, true);
            PlayerCar::freeze(true);
            invoke("calllvlcomplete", 1.5);
        }
    } else {
        // The trigger table asks for the selection component here; it has a scene of its own in this
        // game, so a box outside the event always breaks without counting.
        breakBox();
    }
}

void Carcollisiondetector::onTriggerStay(Collider& other) {
    const std::string& tag = other.object()->tag;
    const char* name = nullptr;
    // A pointer to member names the matching offer, so the loop below can show that control and
    // hide the other three in one pass.
    Handle<SceneObject> Playarea::*shown = nullptr;
    if (tag == "driftevent") {
        name = "Drift";
        shown = &Playarea::driftplay;
    } else if (tag == "timetrail") {
        name = "Time Trail";
        shown = &Playarea::timetrailplay;
    } else if (tag == "parkour") {
        name = "Parkour";
        shown = &Playarea::parkourplay;
    } else if (tag == "boxbreak") {
        name = "boxbreak";
        shown = &Playarea::boxbreakplay;
    }
    Playarea* hud = Playarea::instance.get();
    if (!name || !hud) return;
    setText(hud->eventname, name);
    setActive(hud->event_canvas, true);
    // Taken anew on every stay contact, so the offer gains focus when the car slows below the
    // limit and loses it when the car moves off: 3.9 km/h counts as standing, 4.0 does not.
    const bool standing = PlayerCar::speedKmh() < kOfferStandingKmh;
    for (auto control :
         {&Playarea::driftplay, &Playarea::timetrailplay, &Playarea::parkourplay, &Playarea::boxbreakplay}) {
        setActive(hud->*control, control == shown);
        // Keys and controllers reach PLAY once the car stands: until then confirm is the handbrake.
        if (SceneObject* o = (hud->*control).get())
            if (auto* b = o->getComponent<Button>()) b->focusable = control == shown && standing;
    }
}

void Carcollisiondetector::onTriggerExit(Collider& other) {
    const std::string& tag = other.object()->tag;
    // Hiding the canvas is enough, because the next stay contact sets all four controls again.
    if (tag == "driftevent" || tag == "timetrail" || tag == "parkour" || tag == "boxbreak")
        if (Playarea* hud = Playarea::instance.get()) setActive(hud->event_canvas, false);
}

// The popup shows from 0.12 s to 1.82 s after the pickup. The display is looked up again after
// each wait because it may be gone by then.
Sequence Carcollisiondetector::Startactive_diamond() {
    co_await waitSeconds(0.12);
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->diamondpop, true);
    co_await waitSeconds(1.7);
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->diamondpop, false);
}

void Carcollisiondetector::calllvlcomplete() {
    PlayerCar::freeze(true);
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->levelcomplete, true);
}

void Carcollisiondetector::Resetspeedcollider() {
    invoke("afterdelay", 3.0);
}

// Shared by Resetspeedcollider and Carrestpos, and the car's state decides which work is done: a
// free car gets the last slow trap back, a frozen one is released and its reset display hidden.
void Carcollisiondetector::afterdelay() {
    if (!PlayerCar::frozen()) {
        setActive(lastspeed_trig, true);
    } else {
        PlayerCar::freeze(false);
        if (Playarea* hud = Playarea::instance.get()) setActive(hud->reset_pos, false);
    }
}

void Carcollisiondetector::Carrestpos() {
    SceneObject* s = savepoint.get();
    VehicleController* vc = PlayerCar::controller();
    if (s && vc) {
        // Our gates and spawn points face the way to drive, so the car is set down with the
        // save point's own heading; turning it a quarter off would leave it facing a wall.
        Quat rot = s->transform().rotation();
        if (Rigidbody* rb = vc->body()) {
            rb->teleport(s->transform().position(), rot);
            // Both velocities are cleared after the move, or the car would leave the save point
            // with the speed and spin it had before.
            rb->setVelocity({});
            rb->setAngularVelocity({});
        } else {
            vc->transform().setPosition(s->transform().position());
            vc->transform().setRotation(rot);
        }
    }
    // Scheduled even when there was no save point or no car to move, so a frozen car is still
    // released a second later.
    invoke("afterdelay", 1.0);
}

}  // namespace skid

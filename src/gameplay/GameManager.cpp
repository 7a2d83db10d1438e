/*
 * Sets up and steers a gameplay session. start() prepares the world for the chosen level type,
 * callmodes() turns the session into one of four events, and callevelfailpre() followed by
 * calllvlfail() ends a lost run. The car is brought into play through placeCar(), which also
 * connects it to the camera, dashboard and vehicle registry; the MovePlayer methods only shift it.
 * levelNum, p_levelNum and the play flags are shared by all of this and must be set before the
 * delayed SetPlayerVehicle calls fire, since those read them at that moment.
 */
#include "gameplay/GameManager.h"

#include "gameplay/Carcollisiondetector.h"
#include "gameplay/Checkpoints.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/woodenboxplayevent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDashboard.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/AdManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(GameManager)

Handle<GameManager> GameManager::_instance;

namespace {

// Gives null both for an index outside the list, such as -1, and for an empty handle, so callers
// need only one test.
template <class T>
T* at(const std::vector<Handle<T>>& v, int i) {
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)].get() : nullptr;
}

Playarea* hud() {
    return Playarea::instance.get();
}

bool shownObject(const Handle<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// Takes the HUD field as a member pointer, so the check for a missing HUD is made here once and
// callers can name a panel without having the HUD at hand.
void show(Handle<SceneObject> Playarea::*field, bool on) {
    if (Playarea* p = hud()) setActive(p->*field, on);
}

// Accepts null, so the result of at() can be passed straight in even when the index names no
// course.
void enableLeveldata(SceneObject* course) {
    if (!course) return;
    course->setActive(true);
    if (auto* ld = course->getComponent<Leveldata>()) ld->setEnabled(true);
}

// A drift or time-trial event borrows a level's course: its gate set stands apart from the
// level object in the world, so it is shown with it here.
void showBorrowedCourse(const std::vector<Handle<SceneObject>>& levels, int index) {
    enableLeveldata(at(levels, index));
    if (Checkpoints* cp = Checkpoints::instance.get()) setActive(at(cp->checkpoint, index), true);
}

const char* const kDriftMission =
    "SKID AT HIGH SPEEDS TO PERFORM DRIFT \n REACH THE TARGET DRIFT AND PASS THROUGH ALL CHECKPOINTS ";
const char* const kTimeTrialMission = "PASS THROUGH ALL THE CHECKPOINTS BEFORE TIMER \n TURNS ZERO";
const char* const kParkourMission = "COMPLETE THE PARKOUR TRACK SAFELY AND PASS THROUGH ALL CHECKPOINTS";
const char* const kBoxMission =
    "DRIVE AND FIND BOXES IN THE AREA.\n DESTROY ALL THE TARGET BOXES IN GIVEN TIME ";

FieldValue names(const std::vector<Handle<SceneObject>>& v) {
    std::string s;
    for (const auto& h : v) {
        if (!s.empty()) s += ' ';
        // An empty slot is still written out, so the position of a name in the text matches its
        // index in the list.
        s += h ? h->name() : "none";
    }
    return FieldValue::ofText(s);
}

// The clock of a course waits under the mission popup, and so does the car: released by START.
void holdUnderMission() {
    if (Playarea* p = hud()) p->holdCarUnderMission();
}

void setMission(const char* text) {
    if (Playarea* p = hud())
        if (Text* t = p->missiondesc.get()) t->text = text;
}

}  // namespace

void GameManager::describe(TypeBuilder<GameManager>& t) {
    t.op("callmodes", &GameManager::callmodes)
        .op("resetspawn", &GameManager::resetspawn)
        .op("callevelfailpre", &GameManager::callevelfailpre)
        .op("calllvlfail", &GameManager::calllvlfail)
        .op("SetPlayerVehicle_freeroam", &GameManager::SetPlayerVehicle_freeroam)
        .op("SetPlayerVehicle", &GameManager::SetPlayerVehicle)
        .op("SetPlayerVehicle_parkour", &GameManager::SetPlayerVehicle_parkour)
        .op("SetTimerForDestructionLevelsInEvents", &GameManager::SetTimerForDestructionLevelsInEvents)
        .op("MovePlayerTo", &GameManager::MovePlayerTo)
        .op("MovePlayerToObject", &GameManager::MovePlayerToObject)
        .op("MovePlayerToPlacement", &GameManager::MovePlayerToPlacement)
        .op("MovePlayerToNextGate", &GameManager::MovePlayerToNextGate)
        .op("MovePlayerToTagged", &GameManager::MovePlayerToTagged)
        .op("PassAllGates", &GameManager::PassAllGates)
        .op("MovePlayerToSpawn", &GameManager::MovePlayerToSpawn);
    // Every field in its table order; the placements by the names of their objects.
    t.field("myPlayer", &GameManager::myPlayer)
        .field("spawnpoint", [](const GameManager& g) { return names(g.spawnpoint); })
        .field("spawnpoint_freeroam", [](const GameManager& g) { return names(g.spawnpoint_freeroam); })
        .field("playerRef", &GameManager::playerRef)
        .staticField("_instance", [] { return fieldOfComponent(GameManager::_instance.get()); })
        .field("levelNum", &GameManager::levelNum)
        .field("levelsObj", [](const GameManager& g) { return names(g.levelsObj); })
        .field("freeroam", &GameManager::freeroam)
        .field("trafficMode", &GameManager::trafficMode)
        .field("allevents_freeroam", &GameManager::allevents_freeroam)
        .field("p_levelNum", &GameManager::p_levelNum)
        .field("ParkourlvlObj", [](const GameManager& g) { return names(g.ParkourlvlObj); })
        .field("spawnpoint_parkour", [](const GameManager& g) { return names(g.spawnpoint_parkour); })
        .field("isTesting", &GameManager::isTesting)
        .field("isroaming", &GameManager::isroaming)
        .field("driftstart", &GameManager::driftstart)
        .field("driftbonusstart", &GameManager::driftbonusstart)
        .field("woodenboxevent", &GameManager::woodenboxevent)
        .field("showMissiontext", &GameManager::showMissiontext)
        .field("driftlevels", &GameManager::driftlevels)
        .field("tt_levels", &GameManager::tt_levels)
        .field("timetrailplay", &GameManager::timetrailplay)
        .field("driftplay", &GameManager::driftplay)
        .field("parkourplay", &GameManager::parkourplay)
        .field("boxbreakplay", &GameManager::boxbreakplay)
        .field("breakbox_num", &GameManager::breakbox_num)
        .field("destructionTargetAry", &GameManager::destructionTargetAry)
        .field("callPLFCanvas", [](const GameManager& g) { return FieldValue::ofBool(g.callPLFCanvas); });
    // Where the car stands against the spawn point in use (tests, the debug overlay).
    auto offset = [](const GameManager& g, int axis) {
        SceneObject* car = g.myPlayer.get();
        SceneObject* s = g.currentSpawn();
        if (!car || !s) return FieldValue::ofNumber(0);
        // The difference is along the world axes, not the spawn point's own. Just after placeCar()
        // Y reads about 0.6, the height it adds; 0 is also the answer when there is no car or no
        // spawn point.
        Vec3 d = car->transform().position() - s->transform().position();
        return FieldValue::ofNumber(axis == 0 ? d.x : axis == 1 ? d.y : d.z);
    };
    t.field("playerFromSpawnX", [offset](const GameManager& g) { return offset(g, 0); })
        .field("playerFromSpawnY", [offset](const GameManager& g) { return offset(g, 1); })
        .field("playerFromSpawnZ", [offset](const GameManager& g) { return offset(g, 2); })
        .field("playerFromSpawnDistance",
               [](const GameManager& g) {
                   SceneObject* car = g.myPlayer.get();
                   SceneObject* s = g.currentSpawn();
                   return FieldValue::ofNumber(
                       car && s ? (car->transform().position() - s->transform().position()).length() : 0);
               })
        .field("playerPosition",
               [](const GameManager& g) {
                   SceneObject* car = g.myPlayer.get();
                   return car ? fieldOf(car->transform().position()) : FieldValue::ofText("none");
               })
        .field("playerFrozen", [](const GameManager&) { return FieldValue::ofBool(PlayerCar::frozen()); })
        .field("playerSpeed", [](const GameManager&) { return FieldValue::ofNumber(PlayerCar::speedKmh()); });
    t.instance(&GameManager::_instance);
}

void GameManager::awake() {
    _instance = this;
}

void GameManager::onDestroy() {
    // Cleared only if it still points here, so destroying an older manager does not unregister a
    // newer one.
    if (_instance.get() == this) _instance.reset();
}

// Parkour is tested first because it has its own index and list. Drift and time trial events leave
// leveltype unchanged, so only their flags tell that levelNum now means a level's spawn point and
// not a free roam one. The box event sets no index and keeps the free roam spawn.
SceneObject* GameManager::currentSpawn() const {
    if (parkourplay) return at(spawnpoint_parkour, p_levelNum);
    if (LevelSelectionHandler::leveltype == LevelType::Levels || driftplay || timetrailplay)
        return at(spawnpoint, levelNum);
    return at(spawnpoint_freeroam, levelNum);
}

int GameManager::randomIndex(size_t size) {
    // The distribution includes both ends, so the upper one is size - 1; with size 0 it would lie
    // below the lower end, which the standard does not allow. The 0 returned here is no valid
    // index, so callers must check for an empty list or go through at().
    if (size == 0) return 0;
    std::uniform_int_distribution<int> pick(0, int(size) - 1);
    return pick(engine().random());
}

void GameManager::start() {
    callPLFCanvas = false;
    // Traffic mode is free roam with the traffic object switched on as well, hence the fall
    // through. The two part again at the end: traffic hides the clock, free roam starts the advert
    // loop.
    switch (LevelSelectionHandler::leveltype) {
        case LevelType::TrafficMode:
            setActive(trafficMode, true);
            [[fallthrough]];
        case LevelType::FreeRoam: {
            setActive(freeroam, true);
            std::uniform_int_distribution<int> spawn(0, 9);  // fixed range, not the array length
            // In free roam levelNum is the number of the spawn point, not of a level. If the list
            // is shorter than the number drawn, at() gives null and placeCar() leaves the car
            // where it stands.
            levelNum = spawn(engine().random());
            setActive(at(spawnpoint_freeroam, levelNum), true);
            SetPlayerVehicle_freeroam();
            setActive(allevents_freeroam, true);
            if (LevelSelectionHandler::leveltype == LevelType::TrafficMode) {
                show(&Playarea::time_main, false);
            } else {
                showMissiontext = false;
                startSequence(callmainad(), "callmainad");
            }
            break;
        }
        case LevelType::Levels:
            // levelToLoad counts from 1 and the lists from 0, so level 1 becomes index 0. A
            // levelToLoad of 0 becomes -1, which at() turns into the error below.
            levelNum = LevelSelectionHandler::levelToLoad - 1;
            if (!at(levelsObj, levelNum)) {
                logError("GameManager: no level " + std::to_string(levelNum + 1) +
                         " in this world; choose a level from 1 to " + std::to_string(levelsObj.size()));
                break;
            }
            enableLeveldata(at(levelsObj, levelNum));
            setActive(allevents_freeroam, false);
            setActive(freeroam, false);
            // The car waits frozen where it arrived until it is placed.
            if (SceneObject* car = engine().find(PlayerCar::kName))
                if (auto* vc = car->getComponentInChildren<VehicleController>(true)) vc->setKinematic(true);
            // Placement waits half a second; SetPlayerVehicle() then uses the levelNum set above,
            // shows the clock and takes the black background away.
            invoke("SetPlayerVehicle", 0.5);
            // The delayed placement shows the clock in any case; testing only brings it forward.
            if (isTesting) show(&Playarea::time_main, true);
            break;
    }
}

Sequence GameManager::callmainad() {
    for (;;) {
        // Waiting comes first, so no advert appears until one whole interval has passed. The
        // interval is read again each round, and a round without an AdManager is just skipped.
        co_await waitSeconds(interstitialInterval);
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    }
}

// Moves the car to the spawn point at rest and connects everything that follows the player to it.
// With a null spawn the car keeps its place and heading, but the connecting is still done. Returns
// null, with myPlayer emptied, when no car is found.
SceneObject* GameManager::placeCar(SceneObject* spawn) {
    SceneObject* car = engine().find(PlayerCar::kName);
    myPlayer = car;
    if (!car) {
        logError("GameManager: no car named \"Player\" to place; start the run from the garage's Drive");
        return nullptr;
    }
    // The car is set down from 0.6 above the point: a spawn at height 2 puts it at 2.6.
    // MovePlayerToObject() and its relatives use the same lift.
    Vec3 pos = spawn ? spawn->transform().position() + Vec3{0, 0.6f, 0} : car->transform().position();
    Quat rot = spawn ? spawn->transform().rotation() : car->transform().rotation();
    auto* vc = car->getComponentInChildren<VehicleController>(true);
    // When there is a controller only its body is considered; the car's own Rigidbody is looked
    // for only without one. Both velocities are cleared because the car would otherwise carry its
    // old motion into the new place.
    if (Rigidbody* rb = vc ? vc->body() : car->getComponent<Rigidbody>()) {
        rb->teleport(pos, rot);
        rb->setVelocity({});
        rb->setAngularVelocity({});
    } else {
        car->transform().setPosition(pos);
        car->transform().setRotation(rot);
    }
    playerRef = vc;
    if (vc) {
        // The whole gameplay reaches the player car through the controller's instance.
        VehicleController::instance = vc;
        VehicleRegistry::registerPlayerVehicle(vc);
        vc->driverControls = true;
        vc->autoReset = false;  // the game's own righting replaces the platform's
    }
    // The car may have jumped across the world, so the camera is given its target first and then
    // snapped to it.
    if (VehicleCamera* cam = VehicleCamera::instance.get()) {
        cam->setTarget(vc);
        cam->snap();
    }
    if (auto* detector = car->getComponent<Carcollisiondetector>()) detector->setEnabled(true);
    if (VehicleDashboard* dash = VehicleDashboard::instance.get()) {
        dash->target = vc;
        dash->setDisplayType(VehicleDashboard::DisplayType::Full);
    }
    return car;
}

void GameManager::SetPlayerVehicle_freeroam() {
    placeCar(at(spawnpoint_freeroam, levelNum));
}

// Places the car for a level, a drift event or a time trial. It is invoked by name after a delay,
// from start() and from callmodes(), so levelNum and the flags have to be final by then. A plain
// level sets neither flag and keeps the mission text it has.
void GameManager::SetPlayerVehicle() {
    SceneObject* s = at(spawnpoint, levelNum);
    placeCar(s);
    // The start is also the first savepoint, replacing one left from wherever the car drove
    // before.
    if (Carcollisiondetector* d = Carcollisiondetector::instance.get()) d->savepoint = s;
    if (Checkpoints* cp = Checkpoints::instance.get()) {
        // The gates are the direct children of the set, so any other child added to it would be
        // counted too. A missing set shows "/ 0".
        SceneObject* set = at(cp->checkpoint, levelNum);
        if (Text* t = cp->total_checkpoints.get())
            t->text = "/ " + std::to_string(set ? set->childCount() : 0);
    }
    show(&Playarea::time_main, true);
    // Lifts the freeze a time trial began with. It has to come before holdUnderMission(), which
    // holds the car again until START.
    PlayerCar::freeze(false);
    show(&Playarea::blackbg, false);
    holdUnderMission();
    if (driftplay) setMission(kDriftMission);
    if (timetrailplay) setMission(kTimeTrialMission);
}

// The parkour counterpart of SetPlayerVehicle(), using p_levelNum and its own spawn list. The gate
// count and the clock are not touched here because callmodes() has already set them.
void GameManager::SetPlayerVehicle_parkour() {
    SceneObject* s = at(spawnpoint_parkour, p_levelNum);
    placeCar(s);
    if (Carcollisiondetector* d = Carcollisiondetector::instance.get()) d->savepoint = s;
    show(&Playarea::blackbg, false);
    holdUnderMission();
    if (parkourplay) setMission(kParkourMission);
}

// Starts an event: 1 drift, 2 time trial, 3 parkour, 4 box breaking. The first three raise a black
// background, show their course and move the car behind it 2.6 s later; the placing method then
// removes the background. Any other number only hides the free roam events and the event panel.
void GameManager::callmodes(int mode) {
    setActive(allevents_freeroam, false);
    switch (mode) {
        case 1:
            driftplay = true;
            // driftlevels holds level indices, so the random number picks an entry and the entry
            // is the level: with {4, 7} a draw of 1 gives level index 7. An empty list means level
            // index 0. tt_levels works the same way below.
            levelNum = driftlevels.empty() ? 0 : driftlevels[size_t(randomIndex(driftlevels.size()))];
            showBorrowedCourse(levelsObj, levelNum);
            show(&Playarea::checkpoint_canvas, true);
            show(&Playarea::time_main, true);
            showMissiontext = true;
            show(&Playarea::blackbg, true);
            invoke("SetPlayerVehicle", 2.6);
            break;
        case 2:
            // The car is stopped at once, for the 2.6 s until SetPlayerVehicle() releases it.
            PlayerCar::freeze(true);
            timetrailplay = true;
            levelNum = tt_levels.empty() ? 0 : tt_levels[size_t(randomIndex(tt_levels.size()))];
            showBorrowedCourse(levelsObj, levelNum);
            show(&Playarea::time_main, true);
            show(&Playarea::checkpoint_canvas, true);
            show(&Playarea::blackbg, true);
            showMissiontext = true;
            invoke("SetPlayerVehicle", 2.6);
            break;
        case 3:
            parkourplay = true;
            // Here the random number is the index itself. It is used for the course, its gate set
            // and its spawn point, so those three lists must keep the same order. With no courses
            // it is 0 and the lookups give null.
            p_levelNum = randomIndex(ParkourlvlObj.size());
            enableLeveldata(at(ParkourlvlObj, p_levelNum));
            if (Checkpoints* cp = Checkpoints::instance.get()) {
                SceneObject* set = at(cp->parkourcheckpoint, p_levelNum);
                setActive(set, true);
                // The count panel is shown for the course: it counts this course's gates,
                // not what an earlier run left in it.
                if (Text* t = cp->total_checkpoints.get())
                    t->text = "/ " + std::to_string(set ? set->childCount() : 0);
                if (Text* t = cp->completed_checkpoints.get()) t->text = "0";
            }
            show(&Playarea::checkpoint_canvas, true);
            show(&Playarea::time_main, true);
            show(&Playarea::blackbg, true);
            showMissiontext = true;
            invoke("SetPlayerVehicle_parkour", 2.6);
            break;
        case 4: {
            boxbreakplay = true;
            // The entry drawn is the number of boxes to break, not an index. It appears in the HUD
            // text and selects the time limit.
            breakbox_num = destructionTargetAry.empty()
                               ? 0
                               : destructionTargetAry[size_t(randomIndex(destructionTargetAry.size()))];
            if (Playarea* p = hud()) {
                if (Text* t = p->box_target.get()) {
                    t->text = "BOX: 0 / " + std::to_string(breakbox_num);
                    setActive(Handle<SceneObject>(t->object()), true);
                }
            }
            setActive(woodenboxevent, true);
            showMissiontext = true;
            show(&Playarea::time_main, true);
            // Time stands still while the mission text is up. The car stays where it is in this
            // mode, so no delayed placement is waiting on the clock.
            engine().setTimeScale(0);
            show(&Playarea::missiondesc_obj, true);
            setMission(kBoxMission);
            // Needs breakbox_num, so it comes after the draw.
            SetTimerForDestructionLevelsInEvents();
            break;
        }
        default:
            break;
    }
    // Comes 0.1 s after the placement at 2.6 s, so the reset acts on the car at its new start and
    // not at the place where the event was picked.
    if (mode >= 1 && mode <= 3) invoke("resetspawn", 2.7);
    show(&Playarea::event_canvas, false);
}

// Sets the box event's time by the number of boxes, for instance 80 for 15 and 135 for 30. A
// number not listed leaves TimeRemaining as it was, so a new entry in destructionTargetAry needs a
// case here as well.
void GameManager::SetTimerForDestructionLevelsInEvents() {
    woodenboxplayevent* timer = woodenboxplayevent::instance.get();
    if (!timer) return;
    switch (breakbox_num) {
        case 15:
            timer->TimeRemaining = 80;
            break;
        case 18:
            timer->TimeRemaining = 90;
            break;
        case 20:
            timer->TimeRemaining = 110;
            break;
        case 25:
            timer->TimeRemaining = 120;
            break;
        case 30:
            timer->TimeRemaining = 135;
            break;
        default:
            break;
    }
}

// Moves the car to exactly this position, at rest and with its heading kept; callers add any lift
// themselves. Unlike placeCar() it leaves camera, dashboard and registry alone. Without a
// controller body the transform is set directly.
void GameManager::MovePlayerTo(Vec3 position) {
    SceneObject* car = myPlayer.get() ? myPlayer.get() : engine().find(PlayerCar::kName);
    if (!car) return;
    auto* vc = car->getComponentInChildren<VehicleController>(true);
    if (Rigidbody* rb = vc ? vc->body() : nullptr) {
        rb->teleport(position, car->transform().rotation());
        rb->setVelocity({});
        rb->setAngularVelocity({});
    } else {
        car->transform().setPosition(position);
    }
}

void GameManager::MovePlayerToObject(const std::string& nameOrPath) {
    if (SceneObject* o = engine().find(nameOrPath, true))
        MovePlayerTo(o->transform().position() + Vec3{0, 0.6f, 0});
}

// Like MovePlayerToObject(), but the car also takes over the object's rotation, so it ends up
// facing the way the placement does.
void GameManager::MovePlayerToPlacement(const std::string& nameOrPath) {
    SceneObject* o = engine().find(nameOrPath, true);
    SceneObject* car = myPlayer.get() ? myPlayer.get() : engine().find(PlayerCar::kName);
    if (!o || !car) return;
    auto* vc = car->getComponentInChildren<VehicleController>(true);
    // This local hides the at() list helper for the rest of the method.
    Vec3 at = o->transform().position() + Vec3{0, 0.6f, 0};
    if (Rigidbody* rb = vc ? vc->body() : nullptr) {
        rb->teleport(at, o->transform().rotation());
        rb->setVelocity({});
        rb->setAngularVelocity({});
    } else {
        car->transform().setPosition(at);
        car->transform().setRotation(o->transform().rotation());
    }
}

void GameManager::MovePlayerToNextGate() {
    if (Checkpoints* cp = Checkpoints::instance.get())
        if (SceneObject* gate = cp->nextGate()) MovePlayerTo(gate->transform().position() + Vec3{0, 0.6f, 0});
}

void GameManager::MovePlayerToTagged(const std::string& tag) {
    SceneObject* car = myPlayer.get() ? myPlayer.get() : engine().find(PlayerCar::kName);
    if (!car) return;
    Vec3 from = car->transform().position();
    SceneObject* best = nullptr;
    float bestDistance = 0;
    for (SceneObject* o : engine().findWithTag(tag)) {
        // Objects that are switched off, such as those of another course, are passed over.
        if (!o->activeInHierarchy()) continue;
        float d = (o->transform().position() - from).length();
        // The first candidate is taken whatever its distance, so the starting 0 is never compared.
        // Between equal distances the one found first stays.
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    if (best) MovePlayerTo(best->transform().position() + Vec3{0, 0.6f, 0});
}

void GameManager::MovePlayerToSpawn() {
    // The path is passed rather than the name, because the spawn is looked up again there and a
    // bare name might match another object.
    if (SceneObject* s = currentSpawn()) MovePlayerToPlacement(s->path());
}

void GameManager::PassAllGates() {
    startSequence(passGates(), "passGates");
}

Sequence GameManager::passGates() {
    for (;;) {
        // The set and its next gate are asked for afresh each round. If a gate has not counted
        // yet, nextGate() still names it and the car is put there again; the sequence ends when no
        // gate is left.
        Checkpoints* cp = Checkpoints::instance.get();
        if (!cp || !cp->nextGate()) co_return;
        MovePlayerToNextGate();
        co_await waitRealtime(0.6);  // a gate grows in over 0.5 s, whatever the time scale
    }
}

void GameManager::resetspawn() {
    PlayerCar::resetbtn();
}

// A course won is won: the complete overlay or panel is up, or the course is marked finished.
bool GameManager::courseFinished() const {
    Playarea* p = hud();
    if (p && (shownObject(p->prelevelcomplete) || shownObject(p->levelcomplete))) return true;
    Leveldata* ld = Leveldata::instance.get();
    // The mark counts only while its course is active and enabled, so a won course that has since
    // been hidden does not block failing the next one.
    return ld && ld->isActiveAndEnabled() && ld->levelcomplete;
}

// First half of a failure: shows the overlay, freezes the car and leaves the panel to
// calllvlfail() 1.5 s later. callPLFCanvas lets this happen once per session, as only start()
// clears it, so repeated calls during the wait do not queue a second panel.
void GameManager::callevelfailpre() {
    // A car rolling on off the last deck (the panel releases it) must not fail a won course.
    if (callPLFCanvas || courseFinished()) return;
    callPLFCanvas = true;
    show(&Playarea::prelevelfail, true);
    PlayerCar::freeze(true);
    invoke("calllvlfail", 1.5);
}

void GameManager::calllvlfail() {
    show(&Playarea::levelfail, true);
    // Undoes the freeze from callevelfailpre() now that the panel is up; without a controller
    // there is no car to release.
    if (PlayerCar::controller()) PlayerCar::freeze(false);
}

}  // namespace skid

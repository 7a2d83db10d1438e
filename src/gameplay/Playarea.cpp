/*
 * Runs the driving screen: picks the opening texts, counts and scores jumps, and answers the
 * buttons of the popups, save point, help and pause page. start() fills the panels once; update()
 * then follows the jump through two flags, isinair and landed, while the car is above 25 km/h. A
 * jump's frames gather in temp, forceflipclose() turns them into a score and a running total, and
 * closejumpdisplay() ends the display half a second later. The button handlers are registered as
 * ops in describe(); they act on the car through PlayerCar and Carcollisiondetector, and pay
 * through Wallet.
 */
#include "gameplay/Playarea.h"

#include <cmath>

#include "gameplay/Carcollisiondetector.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(Playarea)

Handle<Playarea> Playarea::instance;

namespace {

// A handle with no text behind it is skipped, so callers need no check of their own.
void setText(const Handle<Text>& t, const std::string& s) {
    if (Text* x = t.get()) x->text = s;
}

// False for a missing object, and also for one that is switched on under an inactive parent, since
// the whole hierarchy counts.
bool shown(const Handle<SceneObject>& o) {
    SceneObject* x = o.get();
    return x && x->activeInHierarchy();
}

const char* const kTimeTrialMission = "PASS THROUGH ALL THE CHECKPOINTS BEFORE TIMER \n TURNS ZERO";
const char* const kDriftMission =
    "SKID AT HIGH SPEEDS TO PERFORM DRIFT \n REACH THE TARGET DRIFT AND PASS \n THROUGH ALL CHECKPOINTS ";
const char* const kBoxMission =
    "DRIVE AND FIND BOXES IN THE AREA.\n DESTROY ALL THE TARGET BOXES IN GIVEN TIME ";
const char* const kParkourMission = "COMPLETE THE PARKOUR TRACK SAFELY AND PASS THROUGH ALL CHECKPOINTS";
const char* const kRoamBody =
    "EXPLORE THE OPEN WORLD FOR MINIGAMES \n MAKE SURE TO CROSS THE SPEED TRACKER \n BY MAINTAINING THE "
    "TARGET SPEED ";

}  // namespace

// forceflipclose() names closejumpdisplay by the same string as the op here, so the two must stay
// alike. temp and totalgemscount go out through lambdas that only read them.
void Playarea::describe(TypeBuilder<Playarea>& t) {
    t.op("Closemissionpop", &Playarea::Closemissionpop)
        .op("Continue_speedcapture", &Playarea::Continue_speedcapture)
        .op("Tosavepoint", &Playarea::Tosavepoint)
        .op("resetcarbtn", &Playarea::resetcarbtn)
        .op("videoresetreward", &Playarea::videoresetreward)
        .op("close_help", &Playarea::close_help)
        .op("PauseBtnClicked", &Playarea::PauseBtnClicked)
        .op("forceflipclose", &Playarea::forceflipclose)
        .op("closejumpdisplay", &Playarea::closejumpdisplay)
        .op("show_help", &Playarea::show_help)
        .op("ClosePausePage", &Playarea::ClosePausePage);
    // Every field in its table order (objects and texts by the name of what they hold).
    t.field("missiondesc_obj", &Playarea::missiondesc_obj)
        .field("blackbg", &Playarea::blackbg)
        .field("freeroamdesc_obj", &Playarea::freeroamdesc_obj)
        .field("freeroam_descr1", &Playarea::freeroam_descr1)
        .field("freeroam_descr", &Playarea::freeroam_descr)
        .field("help1", &Playarea::help1)
        .field("help2", &Playarea::help2)
        .field("missiondesc", &Playarea::missiondesc)
        .field("Drift_canvas", &Playarea::Drift_canvas)
        .field("DriftLabel", &Playarea::DriftLabel)
        .field("TotalDrift_reached", &Playarea::TotalDrift_reached)
        .field("totaldrift_valve", &Playarea::totaldrift_valve)
        .field("Bonus_coinsdrift", &Playarea::Bonus_coinsdrift)
        .field("totalBonus_coinsdrift", &Playarea::totalBonus_coinsdrift)
        .field("RaMP_elements", &Playarea::RaMP_elements)
        .field("RaMPcanvas_elements", &Playarea::RaMPcanvas_elements)
        .field("JUmpinair", &Playarea::JUmpinair)
        .field("totaljumpinair", &Playarea::totaljumpinair)
        .field("isinair", &Playarea::isinair)
        .field("jumpinair_score", &Playarea::jumpinair_score)
        .field("totaljumpinair_score", &Playarea::totaljumpinair_score)
        .field("Diamond_elements", &Playarea::Diamond_elements)
        .field("diamondpop", &Playarea::diamondpop)
        .field("diamondcount", &Playarea::diamondcount)
        .field("speedcapture_elements", &Playarea::speedcapture_elements)
        .field("speedcapture_obj", &Playarea::speedcapture_obj)
        .field("speedKMPH", &Playarea::speedKMPH)
        .field("reward_speedcapture", &Playarea::reward_speedcapture)
        .field("capture_fade", &Playarea::capture_fade)
        .field("resetbtn", &Playarea::resetbtn)
        .field("reset_pos", &Playarea::reset_pos)
        .field("Timer", &Playarea::Timer)
        .field("time_main", &Playarea::time_main)
        .field("prelevelcomplete", &Playarea::prelevelcomplete)
        .field("levelcomplete", &Playarea::levelcomplete)
        .field("prelevelfail", &Playarea::prelevelfail)
        .field("prelevelfail_canvas", &Playarea::prelevelfail_canvas)
        .field("levelfail", &Playarea::levelfail)
        .field("event_canvas", &Playarea::event_canvas)
        .field("eventname", &Playarea::eventname)
        .field("eventScore", &Playarea::eventScore)
        .field("driftplay", &Playarea::driftplay)
        .field("timetrailplay", &Playarea::timetrailplay)
        .field("parkourplay", &Playarea::parkourplay)
        .field("boxbreakplay", &Playarea::boxbreakplay)
        .field("box_target", &Playarea::box_target)
        .field("checkpoint_canvas", &Playarea::checkpoint_canvas)
        .field("temp", [](const Playarea& p) { return FieldValue::ofNumber(p.temp); })
        .field("landed", &Playarea::landed)
        .field("totalgemscount", [](const Playarea& p) { return FieldValue::ofNumber(p.totalgemscount); })
        .field("nogemsText", &Playarea::nogemsText)
        .field("pausePage", &Playarea::pausePage);
    t.instance(&Playarea::instance);
}

void Playarea::awake() {
    instance = this;
}

// Clears the static only while it still points here: if a newer Playarea has taken over in
// awake(), its handle must survive the destruction of the old one.
void Playarea::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void Playarea::start() {
    isinair = false;
    GameManager* gm = GameManager::_instance.get();
    const int L = LevelSelectionHandler::levelToLoad;
    auto mission = [this](const char* text) {
        setActive(missiondesc_obj, true);
        setText(missiondesc, text);
    };
    // These tests are not exclusive and each match writes the same text, so the last one wins:
    // level 13 passes both the time-trial and the drift test and ends up with the drift text.
    // Without a GameManager the level number alone decides.
    if (L == 1 || L == 5 || L == 8 || L == 11 || L == 13 || (gm && gm->timetrailplay))
        mission(kTimeTrialMission);
    if (L == 2 || L == 4 || L == 7 || L == 10 || L == 13 || (gm && gm->driftplay)) mission(kDriftMission);
    if (gm && gm->boxbreakplay) mission(kBoxMission);
    if (gm && gm->parkourplay) mission(kParkourMission);

    // Shows the description once per key. The first call finds no "entered" mark, opens the popup
    // and stores the mark at once, so later starts return early whether or not the player closed
    // the popup.
    auto firstVisit = [this](const char* key, const char* title) {
        if (Prefs::store().getString(key) == "entered") return;
        setActive(freeroamdesc_obj, true);
        setText(freeroam_descr1, title);
        setText(freeroam_descr, kRoamBody);
        Prefs::store().setString(key, "entered");
    };
    if (LevelSelectionHandler::leveltype == LevelType::FreeRoam)
        firstVisit(GameEnums::enteredfreeroam, "FREE ROAM MODE");
    if (LevelSelectionHandler::leveltype == LevelType::TrafficMode)
        firstVisit(GameEnums::enteredtrafficmode, "TRAFFIC MODE");

    setText(diamondcount, "gems: " + std::to_string(Wallet::gems()));
    if (gm && gm->isroaming) setActive(time_main, false);
    if (LevelSelectionHandler::leveltype == LevelType::Levels) setActive(checkpoint_canvas, true);
}

// Rounds up, so any started point counts: 10 frames at a clock of 50 s give 10 x 0.003 = 0.03,
// then 50 x 0.03 = 1.5, which becomes 2. It must be called while temp still holds the jump's
// frames; with temp at 0 the score is 0.
int Playarea::jumpScore() const {
    // Single precision throughout, the product temp x 0.003 first: 30 frames at a clock of
    // 100 s make exactly 9.
    float clock = float(engine().time().time);
    float product = float(temp) * 0.003f;
    float score = clock * product;
    return int(std::ceil(score));
}

// The focus check and the drift text come before the speed test because they must also work for a
// slow or standing car. A clock already stopped, or a result panel on screen, keeps the pause page
// from opening on top.
void Playarea::update() {
    // The window lost the player's attention or the controller went away: a run in progress
    // waits on the pause page instead of driving on alone.
    if (engine().input().lostFocus() && engine().time().timeScale > 0 && !shown(pausePage) &&
        !shown(levelcomplete) && !shown(levelfail) && !shown(prelevelfail_canvas))
        PauseBtnClicked();
    if (DriftScoring* drift = DriftScoring::instance.get())
        setText(totalBonus_coinsdrift, "ttlbnsdrft= " + std::to_string(drift->totalbonusdrift));
    // Exactly 25 km/h returns here too. At or below it neither air frames nor a landing is
    // handled, and this method leaves temp as it is until the car is fast again.
    if (!(PlayerCar::speedKmh() > 25.0f)) return;
    if (isinair) {
        // Counted before the text is written, so the first airborne frame already shows a score
        // for temp = 1. The return below keeps an airborne frame out of the landing branch.
        temp += 1;
        if (Text* j = JUmpinair.get()) {
            j->object()->setActive(true);
            j->text = "JUMP " + std::to_string(jumpScore());
        }
        return;
    }
    if (landed) forceflipclose();
}

// Banks the jump. The score has to be taken before temp is cleared, because jumpScore() multiplies
// by it; a further call with temp at 0 scores 0 and leaves the total unchanged.
void Playarea::forceflipclose() {
    jumpinair_score = jumpScore();
    totaljumpinair_score += jumpinair_score;
    setText(totaljumpinair, "T_air " + std::to_string(totaljumpinair_score));
    invoke("closejumpdisplay", 0.5);
    temp = 0;
}

void Playarea::closejumpdisplay() {
    if (Text* j = JUmpinair.get()) j->object()->setActive(false);
    landed = true;
    isinair = false;
}

void Playarea::Closemissionpop() {
    for (Handle<SceneObject>* popup : {&freeroamdesc_obj, &missiondesc_obj}) {
        if (!shown(*popup)) continue;
        setActive(*popup, false);
        // Only a stopped clock is restarted; any other scale is left alone. With both popups open,
        // the first one closed sets it to 1 and the second finds nothing to do.
        if (engine().time().timeScale == 0) engine().setTimeScale(1);
    }
    // Tested apart from the loop, so the car is also released when something else has already
    // hidden the popup. missionHold_ limits this to a hold begun by holdCarUnderMission(), because
    // holdControls(false) clears the controller's input override whoever set it.
    if (missionHold_ && !shown(missiondesc_obj)) {
        missionHold_ = false;
        PlayerCar::holdControls(false);
    }
}

void Playarea::holdCarUnderMission() {
    setActive(missiondesc_obj, true);
    missionHold_ = true;
    PlayerCar::holdControls(true);
}

// The clock and the result panel are handled even without a detector, so the player is not left on
// a stopped screen. The speed collider is reset only after a pass that was too slow.
void Playarea::Continue_speedcapture() {
    engine().setTimeScale(1);
    Carcollisiondetector* detector = Carcollisiondetector::instance.get();
    if (detector) setActive(detector->car_camera, false);
    setActive(speedcapture_obj, false);
    if (detector && detector->tooslow) detector->Resetspeedcollider();
}

// Payment comes first, so a failed spend leaves the car, the sound and the display untouched. The
// car is frozen before Carrestpos() runs, and this method does not release it. The balance is read
// again after paying: from 5 gems the text becomes "gems: 4".
void Playarea::Tosavepoint() {
    // The return costs one gem: none left, no return.
    if (!Wallet::spend(Currency::Gems, 1)) return;
    Sound_Manager::play(&Sound_Manager::Sound_Savepoint);
    setActive(reset_pos, true);
    PlayerCar::freeze(true);
    if (Carcollisiondetector* detector = Carcollisiondetector::instance.get()) detector->Carrestpos();
    totalgemscount = Wallet::gems();
    setText(diamondcount, "gems: " + std::to_string(totalgemscount));
}

// Only asks for the video; the car is not touched here. Without an AdManager the button does
// nothing.
void Playarea::resetcarbtn() {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(RewardCode::CarReset);
}

// The reward side of resetcarbtn(): the car is righted first, then AdManager is told that the
// reward has been given.
void Playarea::videoresetreward() {
    PlayerCar::resetbtn();
    AdManager::rewardGranted();
}

// Sets the clock to 1 whatever it was, unlike Closemissionpop(), which restarts only a stopped
// one. Either page may be the open one, so both are tested.
void Playarea::close_help() {
    engine().setTimeScale(1);
    if (shown(help1)) setActive(help1, false);
    if (shown(help2)) setActive(help2, false);
}

void Playarea::show_help() {
    // The help button opens the first page; its Next button turns to the second.
    if (shown(help1)) {
        setActive(help1, false);
        setActive(help2, true);
    } else {
        setActive(help1, true);
    }
}

void Playarea::ClosePausePage() {
    setActive(pausePage, false);
}

// Also called by update() on lost focus, which checks pausePage first so that an open page is not
// opened again every frame.
void Playarea::PauseBtnClicked() {
    setActive(pausePage, true);
}

}  // namespace skid

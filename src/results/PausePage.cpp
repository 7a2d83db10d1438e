/*
 * Freezes the game for as long as the page's object is active: enabling it sets the engine's time
 * scale to 0 and disabling it sets it back to 1. The wallet and run figures are read once on
 * opening, from Wallet, the car, the drift scoring and the HUD. The unit, handling and ghost
 * controls write to settings kept outside the page, and their displays are redrawn from those
 * settings. Retry and Home destroy the player before they leave.
 */
#include "results/PausePage.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/VehicleRecovery.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleSettings.h"
#include "replay/Ghost.h"
#include "results/RunResults.h"
#include "shell/AdManager.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(PausePage)

Handle<PausePage> PausePage::instance;

namespace {

// An empty handle is skipped, so a page built without one of its texts still works.
void setText(const Handle<Text>& t, const std::string& s) {
    if (Text* x = t.get()) x->text = s;
}

void tint(const Handle<SceneObject>& o, Color c) {
    if (SceneObject* x = o.get())
        if (auto* img = x->getComponent<Image>()) img->color = c;
}

// Grey marks the unit in use, blue the one a press would switch to.
const Color kPressed{0.5f, 0.5f, 0.5f, 1};
const Color kOther{0, 0, 1, 1};

// The list's rows in order. Custom, the cars' own tuning and the preset a run starts on, is
// the last row, so the list can open on it and a player can come back to it.
constexpr BehaviorType kBehaviourByValue[] = {BehaviorType::Fun,        BehaviorType::Drift,
                                              BehaviorType::Racing,     BehaviorType::Simulator,
                                              BehaviorType::SemiArcade, BehaviorType::Custom};

}  // namespace

// Registers the methods under string names. Buttons are bound by such names, so a string changed
// here must change in the bindings too.
void PausePage::describe(TypeBuilder<PausePage>& t) {
    t.op("ContinueBtnclicked", &PausePage::ContinueBtnclicked)
        .op("RetryBtnClicked", &PausePage::RetryBtnClicked)
        .op("HomeBtnClcked", &PausePage::HomeBtnClcked)
        .op("MoreGamesClicked", &PausePage::MoreGamesClicked)
        .op("ConvertUnits", &PausePage::ConvertUnits)
        .op("WatchVideoToEarnCoinsBtn", &PausePage::WatchVideoToEarnCoinsBtn)
        .op("WatchVideoToEarnGems", &PausePage::WatchVideoToEarnGems)
        .op("CarBehaviourSet", &PausePage::CarBehaviourSet)
        .op("UpdateCoinsText", &PausePage::UpdateCoinsText)
        .op("AssignDashboardDetails", &PausePage::AssignDashboardDetails)
        .op("ToggleGhost", &PausePage::ToggleGhost);
    t.instance(&PausePage::instance);
}

// NaN and infinity become 0, so neither is printed as a word. The largest float has 39 digits
// before the point; with sign, point, two decimals and terminator that makes 44 characters, which
// fits the 48.
std::string PausePage::distanceF2(float km) {
    if (!std::isfinite(km)) km = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", double(km));
    return buf;
}

void PausePage::onEnable() {
    AssignDashboardDetails();
    setText(totalCoinsText, std::to_string(Wallet::coins()));
    setText(totalGemsText, std::to_string(Wallet::gems()));
    showUnits();
    showBehaviour();
    showGhost();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    engine().setTimeScale(0);
}

// The caption is read back from the setting after the flip, so the two cannot disagree.
void PausePage::ToggleGhost() {
    Ghost::setShown(!Ghost::shown());
    showGhost();
}

void PausePage::showGhost() {
    setText(ghostText, Ghost::shown() ? "GHOST ON" : "GHOST OFF");
}

void PausePage::onDisable() {
    // Continue, Retry, and the scene ending all come through here.
    engine().setTimeScale(1);
}

// The handle is cleared only if it still points here, so a page that has registered since keeps
// its place.
void PausePage::onDestroy() {
    if (instance.get() == this) instance.reset();
}

// A source that is gone, such as the car, shows as 0 instead of stopping the rest.
void PausePage::AssignDashboardDetails() {
    VehicleRecovery* car = VehicleRecovery::instance.get();
    setText(distanceText, distanceF2(car ? car->distance : 0));
    DriftScoring* drift = DriftScoring::instance.get();
    setText(driftText, std::to_string(drift ? drift->totalcardrift : 0));
    Playarea* hud = Playarea::instance.get();
    setText(jumpText, std::to_string(hud ? hud->totaljumpinair_score : 0));
}

// Hiding the object is enough, since onDisable restarts time.
void PausePage::ContinueBtnclicked() {
    object()->setActive(false);
}

// Loads nothing itself: it removes the car and opens the fail panel, whose own Retry starts the
// run again.
void PausePage::RetryBtnClicked() {
    RunResults::destroyPlayer();
    engine().setTimeScale(1);
    object()->setActive(false);
    if (Playarea* hud = Playarea::instance.get()) setActive(hud->levelfail, true);
}

void PausePage::HomeBtnClcked() {
    RunResults::destroyPlayer();
    // The time scale belongs to the engine, not the scene, so it is restored before the menu is
    // asked for.
    engine().setTimeScale(1);
    engine().scenes().load("0_MenuScene");
}

void PausePage::showUnits() {
    bool mph = VehicleSettings::units == SpeedUnits::MPH;
    tint(mph ? miBtn : kmsBtn, kPressed);
    tint(mph ? kmsBtn : miBtn, kOther);
}

// Takes "km" or "mi". Another name leaves both the unit and the button colours as they were.
void PausePage::ConvertUnits(const std::string& unitName) {
    if (unitName == "km")
        VehicleSettings::units = SpeedUnits::KMH;
    else if (unitName == "mi")
        VehicleSettings::units = SpeedUnits::MPH;
    else
        return;
    showUnits();
}

// The text takes the total that addCoins returns, so it shows the wallet after the payment.
void PausePage::UpdateCoinsText() {
    setText(totalCoinsText, std::to_string(Wallet::addCoins(1000)));
}

void PausePage::WatchVideoToEarnCoinsBtn() {
    UpdateCoinsText();
}

void PausePage::WatchVideoToEarnGems() {
    setText(totalGemsText, std::to_string(Wallet::addGems(1)));
}

// The chosen row is an index into kBehaviourByValue: row 2 gives Racing. A value outside the table
// leaves the preset alone.
void PausePage::CarBehaviourSet() {
    Dropdown* d = m_Dropdown.get();
    if (!d) return;
    int v = d->value();
    if (v >= 0 && v < int(std::size(kBehaviourByValue))) VehicleSettings::behaviorType = kBehaviourByValue[v];
}

// The reverse of CarBehaviourSet: looks for the row holding the current preset, so SemiArcade
// selects row 4. A preset missing from the table leaves the list where it was.
void PausePage::showBehaviour() {
    Dropdown* d = m_Dropdown.get();
    if (!d) return;
    for (int v = 0; v < int(std::size(kBehaviourByValue)); ++v)
        if (kBehaviourByValue[v] == VehicleSettings::behaviorType) d->setValue(v, false);
}

}  // namespace skid

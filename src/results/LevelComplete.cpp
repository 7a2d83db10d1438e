/*
 * Runs the panel after a completed level, from paying the award to leaving for the next scene or
 * the menu. start() pays first and then sets two timelines going side by side: ShowScore() reveals
 * the run's results, and ScoreCountAnim() counts the score up through UpdateValue(), which ends by
 * revealing the video button. That button's reward is split in two: watch2xreward() only asks for
 * the video, and video2xreward() pays.
 */
#include "results/LevelComplete.h"

#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "results/RunResults.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(LevelComplete)

Handle<LevelComplete> LevelComplete::_instance;

void LevelComplete::describe(TypeBuilder<LevelComplete>& t) {
    // The tweens below name UpdateValue and EnableWatchVideoBtn as strings, so a rename has to be
    // made in both places.
    t.op("nextclick", &LevelComplete::nextclick)
        .op("homebtnclick", &LevelComplete::homebtnclick)
        .op("watch2xreward", &LevelComplete::watch2xreward)
        .op("DoubleScore", &LevelComplete::DoubleScore)
        .op("video2xreward", &LevelComplete::video2xreward)
        .op("UpdateValue", &LevelComplete::UpdateValue)
        .op("EnableWatchVideoBtn", &LevelComplete::EnableWatchVideoBtn)
        .op("SetLCDisable", &LevelComplete::SetLCDisable);
    t.field("levelScoreTxt", &LevelComplete::levelScoreTxt)
        .field("driftTxt", &LevelComplete::driftTxt)
        .field("jumpTxt", &LevelComplete::jumpTxt)
        .field("cashCollectedTxt", &LevelComplete::cashCollectedTxt)
        .field("gemsCollectedTxt", &LevelComplete::gemsCollectedTxt)
        .field("totalgems", &LevelComplete::totalgems)
        .field("totalcoins", &LevelComplete::totalcoins)
        .field("WatchVideoToDoubleCoinsBtn", &LevelComplete::WatchVideoToDoubleCoinsBtn)
        .field("scoreAry", &LevelComplete::scoreAry)
        .field("_tempScore", &LevelComplete::_tempScore)
        .field("SceneToLoad", &LevelComplete::SceneToLoad);
    t.instance(&LevelComplete::_instance);
}

// Worked out on each call, so the video's payment equals the first one only while leveltype stays
// the same.
int LevelComplete::award() {
    return LevelSelectionHandler::leveltype == LevelType::Levels ? 1500 : 2500;
}

void LevelComplete::showBalances() {
    RunResults::show(totalcoins, std::to_string(Wallet::coins()));
    RunResults::show(totalgems, std::to_string(Wallet::gems()));
}

void LevelComplete::onDestroy() {
    // Clears the handle only if it still points here, so a newer panel that has registered itself
    // is not dropped.
    if (_instance.get() == this) _instance.reset();
}

// The opening steps: the panel's first frame after it is first shown.
void LevelComplete::start() {
    _instance = this;
    Sound_Manager::play(&Sound_Manager::Sound_Win);
    RunResults::clearModeFlags();
    if (GameManager* gm = GameManager::_instance.get()) setActive(gm->woodenboxevent, false);
    PlayerCar::freeze(false);
    if (LevelSelectionHandler::leveltype == LevelType::Levels) {
        int unlocked = Prefs::store().getInt(GameEnums::LevelsUnlocked);
        // With 3 levels unlocked, finishing level 3 makes it 4, while replaying level 2 changes
        // nothing. The count rises by one at most, whatever the level number.
        if (LevelSelectionHandler::levelToLoad >= unlocked)
            Prefs::store().setInt(GameEnums::LevelsUnlocked, unlocked + 1);
    }
    // Paid before showBalances(), so the first totals shown include the award; the run's cash is
    // added later by ShowScore().
    Wallet::addCoins(award());
    showBalances();
    startSequence(ShowScore(), "ShowScore");
    ScoreCountAnim();
    if (Sound_Manager* sm = Sound_Manager::_instance.get()) sm->Stop_AllSounds();
    Sound_Manager::play(&Sound_Manager::Sound_Win);
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowInterstitial();
        ads->Showbanner();
    }
}

// Counted from the start, drift appears at 1.2 s, jumps at 1.4, cash at 1.6 and gems at 1.8. The
// cash enters the wallet only at its own step.
Sequence LevelComplete::ShowScore() {
    co_await waitSeconds(1.2);
    RunResults::show(driftTxt, RunResults::driftText());
    co_await waitSeconds(0.2);
    RunResults::show(jumpTxt, std::to_string(RunResults::jumpTotal()));
    co_await waitSeconds(0.2);
    // Read once, so the amount shown and the amount credited are the same.
    int cash = RunResults::cash();
    RunResults::show(cashCollectedTxt, std::to_string(cash));
    Wallet::addCoins(cash);
    RunResults::show(totalcoins, std::to_string(Wallet::coins()));
    co_await waitSeconds(0.2);
    RunResults::show(gemsCollectedTxt, std::to_string(RunResults::gems()));
}

void LevelComplete::ScoreCountAnim() {
    // Modes other than Levels count to a fixed 5000. In Levels mode the level number is the index
    // as it stands, and a number outside scoreAry counts to 0.
    int target = 5000;
    if (LevelSelectionHandler::leveltype == LevelType::Levels) {
        int i = LevelSelectionHandler::levelToLoad;
        target = i >= 0 && size_t(i) < scoreAry.size() ? scoreAry[size_t(i)] : 0;
    }
    Tween::value(*this, 0, float(target), 1).onUpdate("UpdateValue");
}

// Called by the counting tween as the value changes. After a call, the shrink back to normal size
// starts at 1.5 s and takes 0.2 s, so the video button is revealed about 1.7 s later.
void LevelComplete::UpdateValue(int val) {
    RunResults::show(levelScoreTxt, std::to_string(val));
    Tween::scaleTo(levelScoreTxt, {1.5f, 1.5f, 1}, 3).axes(Axes::XY);
    Tween::scaleTo(levelScoreTxt, {1, 1, 1}, 0.2)
        .axes(Axes::XY)
        .delay(1.5)
        .onComplete(*this, "EnableWatchVideoBtn");
}

void LevelComplete::EnableWatchVideoBtn() {
    SceneObject* b = WatchVideoToDoubleCoinsBtn.get();
    // A panel without this button simply skips the reveal.
    if (!b) return;
    b->setActive(true);
    Tween::scaleFrom(b, {0, 0, 0}, 1.3).ease(Ease::Spring);
}

void LevelComplete::watch2xreward() {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(RewardCode::DoubleAward);
}

// Pays the run's gems and a second award, redraws the totals, and only then reports the reward as
// granted.
void LevelComplete::video2xreward() {
    Wallet::addGems(RunResults::gems());
    Wallet::addCoins(award());
    showBalances();
    AdManager::rewardGranted();
}

// Changes the displayed score only, not the wallet: a level score of 1200 counts from 1200 to 2400
// in 1.5 s.
void LevelComplete::DoubleScore() {
    int i = LevelSelectionHandler::levelToLoad;
    _tempScore = i >= 0 && size_t(i) < scoreAry.size() ? scoreAry[size_t(i)] : 0;
    Tween::value(*this, float(_tempScore), float(2 * _tempScore), 1.5).onUpdate("UpdateValue");
}

void LevelComplete::nextclick() {
    Sound_Manager::playButton();
    DestroyPlayer();
    // The wait runs as a sequence on this component, so the player is gone at once and the scene
    // changes 0.3 s later. The home button loads without a wait.
    startSequence(Loadnext(0.3f), "Loadnext");
}

Sequence LevelComplete::Loadnext(float loadTime) {
    Sound_Manager::playButton();
    co_await waitSeconds(loadTime);
    engine().scenes().load(SceneToLoad);
}

void LevelComplete::homebtnclick() {
    Sound_Manager::playButton();
    DestroyPlayer();
    engine().scenes().load("0_MenuScene");
}

void LevelComplete::DestroyPlayer() {
    RunResults::destroyPlayer();
}

void LevelComplete::SetLCDisable() {
    object()->setActive(false);
}

}  // namespace skid

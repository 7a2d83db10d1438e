/*
 * Runs the panel after a failed level: it reveals the run's results step by step, offers a coin
 * reward for a video, and leads to a retry or the menu. Both ways out clear the mode flags and
 * remove the player before the scene is loaded. The only payment is in videocoinreward().
 */
#include "results/Levelfail.h"

#include "platform/core/Engine.h"
#include "results/RunResults.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(Levelfail)

Handle<Levelfail> Levelfail::_instance;

void Levelfail::describe(TypeBuilder<Levelfail>& t) {
    t.op("retryclick", &Levelfail::retryclick)
        .op("homebtnclick", &Levelfail::homebtnclick)
        .op("watch2xreward", &Levelfail::watch2xreward)
        .op("videocoinreward", &Levelfail::videocoinreward);
    t.field("driftTxt", &Levelfail::driftTxt)
        .field("jumpTxt", &Levelfail::jumpTxt)
        .field("cashCollectedTxt", &Levelfail::cashCollectedTxt)
        .field("gemsCollectedTxt", &Levelfail::gemsCollectedTxt)
        .field("SceneToLoad", &Levelfail::SceneToLoad);
    t.instance(&Levelfail::_instance);
}

// Runs each time the panel is enabled, so the sound, the results and the interstitial come again
// on every showing. The banner and the instance handle belong to start(), which runs once.
void Levelfail::onEnable() {
    Sound_Manager::play(&Sound_Manager::Sound_Fail);
    startSequence(ShowScore(), "ShowScore");
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

void Levelfail::start() {
    _instance = this;
    if (AdManager* ads = AdManager::Instance()) ads->Showbanner();
}

void Levelfail::onDestroy() {
    // Leaves the handle alone if another panel has taken it over.
    if (_instance.get() == this) _instance.reset();
}

Sequence Levelfail::ShowScore() {
    co_await waitSeconds(1.2);
    RunResults::show(driftTxt, RunResults::driftText());
    co_await waitSeconds(0.2);
    RunResults::show(jumpTxt, std::to_string(RunResults::jumpTotal()));
    co_await waitSeconds(0.2);
    RunResults::show(cashCollectedTxt, std::to_string(RunResults::cash()));  // shown, never paid
    co_await waitSeconds(0.2);
    RunResults::show(gemsCollectedTxt, std::to_string(RunResults::gems()));
}

void Levelfail::clearModeFlags() {
    RunResults::clearModeFlags();
}

void Levelfail::DestroyPlayer() {
    RunResults::destroyPlayer();
}

void Levelfail::retryclick() {
    clearModeFlags();
    DestroyPlayer();
    // Only the load is delayed, by 0.3 s; the flags and the player are dealt with right away.
    startSequence(Loadretry(0.3f), "Loadretry");
}

Sequence Levelfail::Loadretry(float loadTime) {
    co_await waitSeconds(loadTime);
    engine().scenes().load(SceneToLoad);
}

void Levelfail::homebtnclick() {
    clearModeFlags();
    DestroyPlayer();
    engine().scenes().load("0_MenuScene");
}

void Levelfail::watch2xreward() {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(RewardCode::FailCoins);
}

// Pays a flat 2500 coins, whatever the mode or the run's cash, before reporting the reward as
// granted. No balance is redrawn here.
void Levelfail::videocoinreward() {
    Wallet::addCoins(2500);
    AdManager::rewardGranted();
}

}  // namespace skid

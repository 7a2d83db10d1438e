/*
 * Runs the menu from start(): it publishes the instance, applies the stored sound switch, picks a
 * popup by visit count and leaves an interstitial loop running beside the button handlers. A
 * rewarded video takes a round trip: watchpopupcoinclaim() only asks AdManager, while
 * videocoinreward() adds the coins and gems and reports back. Balances live in Wallet, so both
 * paying handlers finish by redrawing the labels from it.
 */
#include "shell/MenuHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"
#include "state/SavedState.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(MenuHandler)

Handle<MenuHandler> MenuHandler::_instance;

void MenuHandler::describe(TypeBuilder<MenuHandler>& t) {
    t.op("welcomecoinclaim", &MenuHandler::welcomecoinclaim)
        .op("watchpopupcoinclaim", &MenuHandler::watchpopupcoinclaim)
        .op("closevideopopupu", &MenuHandler::closevideopopupu)
        .op("videocoinreward", &MenuHandler::videocoinreward)
        .op("PlayBtnClicked", &MenuHandler::PlayBtnClicked)
        .op("SettingsBtnClicked", &MenuHandler::SettingsBtnClicked)
        .op("Settings_BackBtnClicked", &MenuHandler::Settings_BackBtnClicked)
        .op("AchieveBtnClicked", &MenuHandler::AchieveBtnClicked)
        .op("LeaderBtnClicked", &MenuHandler::LeaderBtnClicked)
        .op("SoundOnBtnClicked", &MenuHandler::SoundOnBtnClicked)
        .op("SoundOffBtnClicked", &MenuHandler::SoundOffBtnClicked)
        .op("RateBtnClicked", &MenuHandler::RateBtnClicked)
        .op("InitSavedState", &MenuHandler::InitSavedState)
        .op("closebtnactive", &MenuHandler::closebtnactive)
        .op("UpdateCoins", ArgKind::Int, [](MenuHandler&, const Value& v) { UpdateCoins(std::get<int>(v)); })
        .op("UpdateGems", ArgKind::Int, [](MenuHandler&, const Value& v) { UpdateGems(std::get<int>(v)); });
    t.field("isTesting", &MenuHandler::isTesting);
    t.instance(&MenuHandler::_instance);
}

void MenuHandler::UpdateCoins(int amount) {
    Wallet::addCoins(amount);
}
void MenuHandler::UpdateGems(int count) {
    Wallet::addGems(count);
}

void MenuHandler::start() {
    _instance = this;
    // The first-run values go in before the sound switch is read, because a stored 0 means off.
    InitSavedState();
    // The player's sound choice lasts from one visit to the next.
    setSound(Prefs::store().getInt(GameEnums::Sound) != 0);
    // Visit 1 opens the welcome gift and visit 2 onwards the video offer, so start() opens at most
    // one of the two popups.
    int session = SavedState::countMenuStart();
    if (session == 1) setActive(Welcomepopup, true);
    if (session > 1) {
        setActive(Watchpopup, true);
        // The offer's close button appears late, after 4 seconds unless the scene data says
        // otherwise.
        invoke("closebtnactive", closeButtonDelay);
    }
    if (AdManager* ads = AdManager::Instance()) ads->Showbanner();
    startSequence(callmainad(), "callmainad");
}

void MenuHandler::InitSavedState() {
    SavedState::initFirstRunValues(isTesting);
    showBalances();
}

void MenuHandler::showBalances() {
    if (Text* t = Totalcoins.get()) t->text = std::to_string(Wallet::coins());
    if (Text* t = Totalgems.get()) t->text = std::to_string(Wallet::gems());
}

// The wait comes first, so with the default 25 seconds the first interstitial is asked for 25
// seconds after the menu starts, the next at about 50. AdManager is looked up anew each round, so
// a round without one is skipped and the loop carries on.
Sequence MenuHandler::callmainad() {
    for (;;) {
        co_await waitSeconds(interstitialInterval);
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    }
}

void MenuHandler::closebtnactive() {
    setActive(closebtn, true);
}

void MenuHandler::welcomecoinclaim() {
    setActive(Welcomepopup, false);
    // The wallet changes before the labels are redrawn; the other way round they would keep the
    // old total.
    Wallet::addCoins(1000);
    showBalances();
}

// Pays nothing and leaves the popup open: closing it falls to videocoinreward() or
// closevideopopupu().
void MenuHandler::watchpopupcoinclaim() {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(RewardCode::MenuCoins);
}

void MenuHandler::videocoinreward() {
    setActive(closebtn, false);
    setActive(Watchpopup, false);
    Wallet::addCoins(5000);
    Wallet::addGems(15);
    showBalances();
    // Reported last, once the reward is in the wallet and the labels show it.
    AdManager::rewardGranted();
}

void MenuHandler::closevideopopupu() {
    setActive(Watchpopup, false);
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

void MenuHandler::PlayBtnClicked() {
    Sound_Manager::playButton();
    setActive(loadingPage, true);
    startSequence(LoadCarSelection(float(levelSelectionDelay)), "LoadCarSelection");
}

Sequence MenuHandler::LoadCarSelection(float waittime) {
    co_await waitSeconds(waittime);
    engine().scenes().load("0_LevelSelection");
}

void MenuHandler::SettingsBtnClicked() {
    Sound_Manager::playButton();
    setActive(menuPage, false);
    setActive(settingsPage, true);
}

void MenuHandler::Settings_BackBtnClicked() {
    Sound_Manager::playButton();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    setActive(menuPage, true);
    setActive(settingsPage, false);
}

void MenuHandler::AchieveBtnClicked() {
    Sound_Manager::playButton();
}
void MenuHandler::LeaderBtnClicked() {
    Sound_Manager::playButton();
    // No online board: the button opens the player's own records.
    if (SceneObject* records = recordsPage.get()) {
        // The menu is hidden only when there is a records page to replace it; otherwise the player
        // stays on the menu.
        if (SceneObject* page = menuPage.get()) page->setActive(false);
        records->setActive(true);
    }
}
void MenuHandler::RateBtnClicked() {}

// Applies the switch without storing it, which the two button handlers do themselves. The button
// left showing offers the opposite state: with sound on, soundOffBtn is visible.
void MenuHandler::setSound(bool on) {
    if (SceneObject* cam = mycamera.get())
        if (auto* listener = cam->getComponent<AudioListener>()) listener->setEnabled(on);
    AudioListener::setVolume(on ? 1.0f : 0.0f);
    setActive(soundOffBtn, on);
    setActive(soundOnBtn, !on);
}

void MenuHandler::SoundOnBtnClicked() {
    setSound(true);
    Prefs::store().setInt(GameEnums::Sound, 1);
}

void MenuHandler::SoundOffBtnClicked() {
    setSound(false);
    Prefs::store().setInt(GameEnums::Sound, 0);
}

}  // namespace skid

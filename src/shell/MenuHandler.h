#pragma once
// The main menu: puts first-run values in place, greets a first-time player with a coin gift,
// offers returning players a coin-and-gem video, shows the balances, repeats an interstitial
// while open, runs the settings page with the sound switch, and starts the way into the game.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

class MenuHandler : public ComponentOf<MenuHandler> {
    SKID_COMPONENT(MenuHandler)
public:
    static Handle<MenuHandler> _instance;

    // Scene data.
    Handle<SceneObject> loadingPage;
    bool isTesting = false;
    Handle<SceneObject> menuPage, settingsPage, Welcomepopup, Watchpopup, closebtn;
    Handle<SceneObject> recordsPage;  // the leaderboard button's page of the player's own bests
    Handle<Text> Totalcoins, Totalgems;
    Handle<SceneObject> soundOnBtn, soundOffBtn, mycamera;
    double interstitialInterval = 25.0;
    double closeButtonDelay = 4.0;
    double levelSelectionDelay = 2.0;

    void start() override;

    void welcomecoinclaim();
    void watchpopupcoinclaim();
    void closevideopopupu();
    void videocoinreward();
    void PlayBtnClicked();
    void SettingsBtnClicked();
    void Settings_BackBtnClicked();
    void AchieveBtnClicked();
    void LeaderBtnClicked();
    void SoundOnBtnClicked();
    void SoundOffBtnClicked();
    void RateBtnClicked();
    void InitSavedState();
    void closebtnactive();

    // The wallet, usable from any scene: add to the stored balance (the caller refreshes its labels).
    static void UpdateCoins(int amount);
    static void UpdateGems(int count);

    static void describe(TypeBuilder<MenuHandler>& t);

private:
    void showBalances();
    void setSound(bool on);
    Sequence callmainad();
    Sequence LoadCarSelection(float waittime);
};

}  // namespace skid

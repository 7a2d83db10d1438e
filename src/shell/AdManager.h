#pragma once
// The persistent ad and flow manager: made in the start scene, it outlives every scene. It
// hands the start scene over to the main menu, carries every advertising request of the game
// to the bridge, and dispatches a paid-out rewarded video to the handler its reward code names.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "shell/RewardCode.h"

namespace skid {

class AdManager : public ComponentOf<AdManager> {
    SKID_COMPONENT(AdManager)
public:
    static Handle<AdManager> _instance;
    // The live manager; searches the open scenes when the reference is empty.
    static AdManager* Instance();
    // ShowInterstitial calls since the process started (shown or not).
    static inline int interstitialsAsked = 0;

    // Scene data.
    Handle<SceneObject> Welcomepopup, Welcomebackpoup, Ratepopup, loadingimage;
    std::string PackageName;  // configuration: the game's id in the app store
    std::string StoreHost;    // configuration: the app store's host
    std::string DeveloperId;  // configuration: the maker's id in the app store
    int rewardnum = 0;        // the reward code of the rewarded video asked for last

    void awake() override;

    // Hand-off to the main menu.
    void callbonus();
    void CallMenu();
    void welcomeclaim();
    void welcomebackclaim();
    void welcomebackvideo();

    // Advertising.
    void ShowInterstitial();
    void ShowRewarded();
    // Asks for a rewarded video that pays for `code`: the one way a button asks for one.
    void askRewarded(RewardCode code);
    // A handler has granted its reward: the code goes back to none.
    static void rewardGranted();
    // Problems of the dispatch table (a code without a handler, a handler type or operation
    // that does not exist), one line each; the game logs them at start-up.
    static std::vector<std::string> checkRewardHandlers();
    void Showbanner();
    void Hidebanner();
    void OnRewardedEarned();
    void RateUS();
    void MoreGames();

    static void describe(TypeBuilder<AdManager>& t);

private:
    Sequence callnextscene();
};

}  // namespace skid

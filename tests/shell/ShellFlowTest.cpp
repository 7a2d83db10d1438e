/*
 * Plays the game's opening from the start scene through the menu to level selection, and checks
 * saved values, scene loads, reward payouts and ad requests on the way. Most tests build a
 * GameFixture and advance its clock before looking: the menu is open after 4.1 seconds, and the
 * selection scene 2.1 seconds after PlayBtnClicked. Rewards take one path, in which rewardnum is
 * set first and OnRewardedEarned then acts on it in the open scene. The first-run and wallet tests
 * need no scenes and run on a MemoryPreferenceStore made current by Prefs::Scope.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/os/AddressOpener.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/AdManager.h"
#include "shell/GameFixture.h"
#include "shell/MenuHandler.h"
#include "shell/XMLMenu.h"
#include "shell/rate.h"
#include "state/SavedState.h"
#include "state/Wallet.h"

namespace skid {
namespace {

using test::GameFixture;

TEST(ShellFlow, FreshInstallHoldsExactlyTheFirstRunKeysAfterTheFirstMenuStart) {
    GameFixture g;
    g.seconds(4.1);
    ASSERT_EQ(g.engine.scenes().activeScene(), "0_MenuScene");
    std::vector<std::string> got;
    for (const auto& e : g.store.entries()) {
        // Each entry becomes one line of key, type name and value, such as "LevelsUnlocked=int:1",
        // so a key saved under the wrong type fails as clearly as a wrong value.
        std::string v = e.type == PrefType::Text ? e.textValue : std::to_string(e.intValue);
        got.push_back(e.key + "=" + prefTypeName(e.type) + ":" + v);
    }
    // The whole list is compared, so one key too many fails as well as one missing. The order is
    // by key bytes, which puts the capital L and R before every lower-case key.
    EXPECT_EQ(got, (std::vector<std::string>{"LevelsUnlocked=int:1", "Rateclick=int:0", "session=int:1",
                                             "sessioncount=int:1", "sound=int:1", "totalcoins=int:0",
                                             "totalgems=int:0", "vehicleBought=text:100000000000000000000",
                                             "wheelpurchased=int:0"}));
}

TEST(ShellFlow, FirstRunValuesFillOnlyWhatIsMissing) {
    MemoryPreferenceStore store;
    Prefs::Scope scope(store);
    // Coins exist before the first-run values are written, so 750 must survive while the absent
    // keys get their defaults.
    store.setInt("totalcoins", 750);
    SavedState::initFirstRunValues(false);
    EXPECT_EQ(store.getInt("totalcoins"), 750);
    EXPECT_EQ(store.getInt("LevelsUnlocked"), 1);
    EXPECT_EQ(store.getString("vehicleBought"), "100000000000000000000");
    store.setInt("LevelsUnlocked", 9);
    SavedState::initFirstRunValues(true);  // the test flag changes nothing once the keys exist
    EXPECT_EQ(store.getInt("LevelsUnlocked"), 9);

    MemoryPreferenceStore testing;
    // The second scope sits on top of the first, so the next call fills the empty store named
    // testing and gets the test values, 5 levels and 5000000 coins among them.
    Prefs::Scope scope2(testing);
    SavedState::initFirstRunValues(true);
    EXPECT_EQ(testing.getString("vehicleBought"), "11111111111111111111");
    EXPECT_EQ(testing.getInt("LevelsUnlocked"), 5);
    EXPECT_EQ(testing.getInt("totalcoins"), 5000000);
    EXPECT_EQ(testing.getInt("totalgems"), 100000);
}

TEST(ShellFlow, WalletAddsAndStopsAtThe32BitBounds) {
    MemoryPreferenceStore store;
    Prefs::Scope scope(store);
    store.setInt("totalcoins", 250);
    MenuHandler::UpdateCoins(1500);
    EXPECT_EQ(store.getInt("totalcoins"), 1750);
    MenuHandler::UpdateGems(1);
    EXPECT_EQ(store.getInt("totalgems"), 1);
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Ten below the maximum plus 5000 overshoots by 4990, and the balance must stop at the
    // maximum.
    store.setInt("totalcoins", kMax - 10);
    MenuHandler::UpdateCoins(5000);
    EXPECT_EQ(store.getInt("totalcoins"), kMax) << "a huge payout must not wrap to a negative balance";
    // One above the minimum minus 5 would pass the lower bound by 4, so the gems stop at the
    // minimum.
    store.setInt("totalgems", std::numeric_limits<int32_t>::min() + 1);
    MenuHandler::UpdateGems(-5);
    EXPECT_EQ(store.getInt("totalgems"), std::numeric_limits<int32_t>::min());
}

TEST(ShellFlow, WelcomeClaimEarlyLoadsTheMenuOnceAndTheSplashDoesNotLoadItAgain) {
    GameFixture g;
    g.seconds(1.0);
    // The start scene's popups are hidden by the scene; the claim handler still works.
    AdManager::Instance()->welcomeclaim();
    g.seconds(1.05);
    EXPECT_EQ(g.engine.scenes().activeScene(), "0_MenuScene");
    EXPECT_EQ(g.engine.scenes().loadCount(), 2);
    // This runs the clock to about 6 seconds, past the 4.1 at which the menu is open without a
    // claim, so a second load by the splash would show in the count.
    g.seconds(4);
    EXPECT_EQ(g.engine.scenes().loadCount(), 2) << "the splash sequence ended with its scene";
}

// Pays out the given reward code in the open scene.
void payOut(GameFixture& g, int code) {
    // The code has to be in place before OnRewardedEarned, which picks the reward by it. A handled
    // code is reset to 0, so it cannot pay twice.
    AdManager::Instance()->rewardnum = code;
    AdManager::Instance()->OnRewardedEarned();
    g.frames(1);
}

TEST(ShellFlow, RewardCodesReachTheirHandlerOnTheLiveInstanceOnly) {
    GameFixture g;
    g.seconds(4.1);  // the menu is open
    // Code 1 pays 5000 coins and 15 gems onto the zero balances of a first run.
    payOut(g, 1);
    EXPECT_EQ(g.store.getInt("totalcoins"), 5000);
    EXPECT_EQ(g.store.getInt("totalgems"), 15);
    EXPECT_EQ(AdManager::Instance()->rewardnum, 0);

    // Codes 0 and 15 do nothing; so do the selection scene's codes while it is not open.
    LogCapture log;
    // Had any of these codes found a handler, the coins, the unlocked level or a pending load
    // would differ. Finding nobody is normal and logs no error.
    for (int code : {0, 15, -3, 2, 3, 4, 5, 8, 13}) payOut(g, code);
    EXPECT_EQ(g.store.getInt("totalcoins"), 5000);
    EXPECT_EQ(g.store.getInt("LevelsUnlocked"), 1);
    EXPECT_FALSE(g.engine.scenes().loadPending());
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    // In the selection scene the menu's code is the one that finds nobody.
    g.engine.find("MenuHandler")->getComponent<MenuHandler>()->PlayBtnClicked();
    g.seconds(2.1);
    ASSERT_EQ(g.engine.scenes().activeScene(), "0_LevelSelection");
    // A payout here would make the coins 10000; they stay at 5000 because the menu that handles
    // code 1 is no longer open.
    payOut(g, 1);
    EXPECT_EQ(g.store.getInt("totalcoins"), 5000);
    payOut(g, 4);
    EXPECT_EQ(g.store.getInt("LevelsUnlocked"), 2);
    payOut(g, 2);
    EXPECT_EQ(LevelSelectionHandler::leveltype, LevelType::FreeRoam);
    EXPECT_EQ(AdManager::Instance()->rewardnum, 0);
}

TEST(ShellFlow, PaidModeVideoRequestsTheGarageATenthOfASecondLater) {
    GameFixture g;
    g.seconds(4.1);
    g.engine.find("MenuHandler")->getComponent<MenuHandler>()->PlayBtnClicked();
    g.seconds(2.1);
    ASSERT_EQ(g.engine.scenes().activeScene(), "0_LevelSelection");
    AdManager::Instance()->rewardnum = 3;  // traffic mode
    AdManager::Instance()->OnRewardedEarned();
    // The frame number is read before any frame runs, so it is the exact moment of payment. The
    // request must come 6 frames later, a tenth of a second at 60 frames a second.
    uint64_t paid = g.engine.time().frameCount;
    EXPECT_EQ(LevelSelectionHandler::leveltype, LevelType::TrafficMode);
    LogCapture log;
    g.seconds(0.2);
    EXPECT_EQ(g.engine.scenes().lastRequested(), "0_CarSelection");
    EXPECT_EQ(g.engine.scenes().lastRequestFrame(), paid + 6);
    EXPECT_TRUE(log.contains("0_CarSelection")) << "the garage has no builder yet and says so";
    EXPECT_EQ(LevelSelectionHandler::leveltype, LevelType::TrafficMode) << "the mode outlives the request";
}

TEST(ShellFlow, WelcomeBackVideoClosesThePopupAndLoadsTheMenu) {
    GameFixture g;
    g.frames(1);
    AdManager* ads = AdManager::Instance();
    // The second argument lets find return inactive objects too. It is needed here while the popup
    // is hidden, and again below once it has closed.
    g.engine.find("Welcomebackpoup", true)->setActive(true);
    ads->welcomebackvideo();
    // The reward code is stored when the video is asked for, and payRewarded later delivers the
    // reward under it.
    EXPECT_EQ(ads->rewardnum, 14);
    ASSERT_TRUE(g.ads().payRewarded());
    g.frames(1);
    EXPECT_FALSE(g.engine.find("Welcomebackpoup", true)->activeSelf());
    g.seconds(1.05);
    EXPECT_EQ(g.engine.scenes().activeScene(), "0_MenuScene");
}

TEST(ShellFlow, InterstitialIsShownWhenReadyAndTheNextOneLoadsASecondLater) {
    GameFixture g;
    g.frames(2);  // the bridge has started and loaded the first one
    int loads = g.ads().interstitialLoads();
    // This counter is static and carries over from one test to the next, so only its growth is
    // compared. The load count is taken as a baseline in the same way.
    int asked = AdManager::interstitialsAsked;
    AdManager::Instance()->ShowInterstitial();
    EXPECT_EQ(g.ads().interstitialsShown(), 1);
    // 0.95 and then 0.1 seconds bracket the one-second delay: no new load before it, exactly one
    // after it.
    g.seconds(0.95);
    EXPECT_EQ(g.ads().interstitialLoads(), loads);
    g.seconds(0.1);
    EXPECT_EQ(g.ads().interstitialLoads(), loads + 1);

    // With no ad ready the two requests below show nothing, so the shown count stays at 1 while
    // the asked count reaches 1 + 2 = 3 above its baseline.
    g.ads().interstitialReady = false;
    g.frames(1);
    AdManager::Instance()->ShowInterstitial();  // the one loaded is gone; a failed load follows
    AdManager::Instance()->ShowInterstitial();
    g.seconds(1.1);
    EXPECT_EQ(g.ads().interstitialsShown(), 1);
    EXPECT_EQ(AdManager::interstitialsAsked, asked + 3) << "every request counts, shown or not";
}

TEST(ShellFlow, GarageHidesTheBannerAndTheSelectionShowsItAgain) {
    GameFixture g;
    g.seconds(4.1);
    EXPECT_TRUE(g.ads().bannerShown());
    AdManager::Instance()->Hidebanner();
    // A frame runs between each banner call and its check, so the state is read after the game has
    // updated.
    g.frames(1);
    EXPECT_FALSE(g.ads().bannerShown());
    AdManager::Instance()->Showbanner();
    g.frames(1);
    EXPECT_TRUE(g.ads().bannerShown());
}

}  // namespace
}  // namespace skid

namespace skid {
namespace {

TEST(ShellFlow, RatePopupOffersItsCloseButtonAfterFiveSecondsAndRatingOpensTheStorePage) {
    test::GameFixture g;
    g.frames(1);
    g.engine.findComponent<XMLMenu>()->stopSequences();  // stay in the start scene
    SceneObject* popup = g.engine.find("Ratepopup", true);
    ASSERT_NE(popup, nullptr);
    popup->setActive(true);
    SceneObject* close = g.engine.find("Ratepopup/RatepopupPanel/closebtn", true);
    ASSERT_NE(close, nullptr);
    // The five seconds count from the popup's activation, so 4.9 and then 0.2 more bracket the
    // moment the button appears.
    g.seconds(4.9);
    EXPECT_FALSE(close->activeSelf());
    g.seconds(0.2);
    EXPECT_TRUE(close->activeSelf());
    // One call has three effects, checked in turn: the popup closes, the click is saved as
    // Rateclick 1, and the store page goes to the opener.
    popup->getComponent<rate>()->callRate();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(g.store.getInt("Rateclick"), 1);
    EXPECT_EQ(g.services().opener->lastAddress(),
              "https://store.example.com/store/apps/details?id=com.skidline.game");
}

}  // namespace
}  // namespace skid

/*
 * Plays the garage from the menu through to the gameplay scene and checks what the player takes
 * along: the chosen car, its stance and what was paid for it. Most tests open the garage with
 * openGarage, press its buttons by calling the handlers directly, let game time pass and then read
 * the scene, the preferences or the wallet. The chosen car, the stance values and the height flag
 * are static, so they outlive a test; tests either count from the value they find or put it back
 * at the end. The wallet test needs no garage and runs on a store in memory.
 */
#include <gtest/gtest.h>

#include "garage/CarSelectionHandler.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "scenes/UiKit.h"
#include "shell/GameFixture.h"
#include "state/GameEnums.h"
#include "state/Wallet.h"

namespace skid {
namespace {

// Opens the garage from the menu and lets it settle; the live garage or null.
CarSelectionHandler* openGarage(test::GameFixture& g, double settle) {
    g.seconds(4.1);
    g.engine.scenes().load("0_CarSelection");
    g.seconds(settle);
    // Null when another scene is active, so callers check the result before they use it.
    return g.engine.scenes().activeScene() == "0_CarSelection" ? CarSelectionHandler::_instance.get()
                                                               : nullptr;
}

TEST(GarageFlow, DriveCarriesOnePlayerAndAsksForTheGameplaySceneAtThreeSeconds) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 1.5);
    ASSERT_NE(garage, nullptr);
    SceneObject* shown = garage->mycar.get();
    ASSERT_NE(shown, nullptr);

    garage->DriveBtnClicked();
    // Read before another frame runs, so the request can be pinned to an exact frame: 180 frames
    // later is 3 s at 60 a second.
    uint64_t pressed = g.engine.time().frameCount;
    garage->DriveBtnClicked();  // a second press changes nothing that matters
    ASSERT_EQ(g.engine.findAll("Player").size(), 1u);
    // The pointers are compared, so a copy of the shown car would not pass.
    EXPECT_EQ(g.engine.findAll("Player")[0], shown) << "the car that was shown";
    EXPECT_TRUE(shown->persistent());
    g.seconds(3.1);
    EXPECT_EQ(g.engine.scenes().lastRequested(), "Gameplay");
    EXPECT_EQ(g.engine.scenes().lastRequestFrame(), pressed + 180);
    EXPECT_EQ(g.engine.findAll("Player").size(), 1u);
}

// The garage's loading screen fills its first share while it waits; the gameplay scene then
// builds in parts under a loading screen of its own, whose bar moves on with every part.
TEST(GarageFlow, TheGameplaySceneBuildsUnderALoadingScreenWhoseBarFollowsTheBuild) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 1.5);
    ASSERT_NE(garage, nullptr);
    garage->DriveBtnClicked();
    // 0.1 s short of the scene request at 3 s, so the waiting bar is caught near its end.
    g.seconds(2.9);
    SceneObject* waitBar = g.engine.find("loadingPage/LoadingBar");
    ASSERT_NE(waitBar, nullptr) << "the garage's loading screen is up";
    const float waited = waitBar->getComponent<Image>()->fillAmount;
    EXPECT_GT(waited, 0.1f);
    EXPECT_LE(waited, ui::kLoadingWaitShare);
    std::vector<float> fills;
    int shown = 0;
    // Notes the bar's fill each time the loading phase runs with the arrival page up. The hook
    // holds references to locals of this test, so no loading frame may run after they are gone.
    g.engine.addHook(FramePhase::Loading, [&] {
        SceneObject* bar = g.engine.find("arrivalPage/LoadingBar");
        shown += bar != nullptr;
        if (bar) fills.push_back(bar->getComponent<Image>()->fillAmount);
    });
    const double before = g.engine.time().time;
    // 2.9 s and 0.2 s together pass the 3 s mark, so the request, the change of scene and the
    // whole build fall within this call.
    g.seconds(0.2);
    EXPECT_EQ(g.engine.scenes().activeScene(), "Gameplay");
    EXPECT_NEAR(g.engine.time().time - before, 0.2, 1e-9) << "the build takes no game time";
    ASSERT_GE(fills.size(), 8u) << "a loading frame between each two parts";
    EXPECT_EQ(shown, int(fills.size()));
    EXPECT_GE(fills.front(), waited) << "the bar goes on from where the wait left it";
    // Strictly rising: a loading frame in which the bar stands still fails as well as one in which
    // it falls back.
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]) << "frame " << i;
    EXPECT_GT(fills.back(), 0.95f);
    EXPECT_EQ(g.engine.find("arrivalPage"), nullptr) << "hidden once the scene is built";
}

TEST(GarageFlow, RatingsShowTheirWholePercentDroppingTheFraction) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 0.05);
    ASSERT_NE(garage, nullptr);
    // 99.9 and 85.7 percent tell dropping from rounding, which would show 100% and 86%; a full 1.0
    // must still give 100%.
    garage->speedSliderVal[size_t(CarSelectionHandler::carIndex)] = 0.999f;
    garage->handlingSliderVal[size_t(CarSelectionHandler::carIndex)] = 1.0f;
    garage->driftSliderVal[size_t(CarSelectionHandler::carIndex)] = 0.857f;
    // The texts are written by this call, so the ratings have to be set before it.
    garage->SetCarNames();
    EXPECT_EQ(garage->SpeedVal->text, "99%");
    EXPECT_EQ(garage->HandlingVal->text, "100%");
    EXPECT_EQ(garage->DriftVal->text, "85%");
}

TEST(GarageFlow, StanceSetUpReadsAnUnboughtHeightInSliderUnits) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 0.5);
    ASSERT_NE(garage, nullptr);
    VehicleController* car = VehicleRegistry::activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    size_t i = size_t(CarSelectionHandler::carIndex);
    CarSelectionHandler::camberTuningValues[i] = 3.0f;
    // With the flag off the recorded height is left out of account, and the suspension takes 0.2
    // whatever the record holds.
    CarSelectionHandler::isHeightvalueChanged = false;
    garage->SetWheelCamberAndHeightValues();
    EXPECT_FLOAT_EQ(car->camber(true), 3.0f);
    EXPECT_FLOAT_EQ(car->suspensionDistance(false), 0.2f) << "no height bought in this run";
    CarSelectionHandler::isHeightvalueChanged = true;
    // A record of 50 is not a length in metres: it has to come out as 0.2, the same as with no
    // height bought, while the 0.3 further down is taken as it is.
    CarSelectionHandler::heightTuningValues[i] = 50.0f;  // the first-run record
    garage->SetWheelCamberAndHeightValues();
    EXPECT_FLOAT_EQ(car->suspensionDistance(true), 0.2f);
    CarSelectionHandler::heightTuningValues[i] = 0.3f;  // a bought height, in metres
    garage->SetWheelCamberAndHeightValues();
    EXPECT_FLOAT_EQ(car->suspensionDistance(true), 0.3f);
    // The flag is static, so it is put back for the tests that run after this one.
    CarSelectionHandler::isHeightvalueChanged = false;
}

TEST(GarageFlow, DrivePressedDuringACarChangeCarriesTheNewCarOnly) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 1.5);
    ASSERT_NE(garage, nullptr);
    int before = CarSelectionHandler::carIndex;
    garage->NextBtnClicked();
    // About three frames, so Drive is pressed while the change of car is still under way.
    g.seconds(0.05);
    garage->DriveBtnClicked();
    g.seconds(1.0);
    // Counted from the index found at the start, because carIndex is static and an earlier test
    // may have moved it.
    EXPECT_EQ(CarSelectionHandler::carIndex, before + 1);
    auto players = g.engine.findAll("Player");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], garage->mycar.get()) << "the car the change brought in";
    EXPECT_TRUE(players[0]->persistent());
    garage->PreviousBtnClicked();  // the car is leaving: no more paging
    g.seconds(3.0);
    EXPECT_EQ(g.engine.scenes().lastRequested(), "Gameplay");
    EXPECT_EQ(g.engine.findAll("Player").size(), 1u);
    EXPECT_EQ(CarSelectionHandler::carIndex, before + 1);
}

// Cars 1 and 2 take coins (6000 and 9000), 5 and 18 take gems (40 and 120), whatever the
// other balance holds.
TEST(GarageFlow, APurchaseTheBalanceDoesNotCoverChangesNothing) {
    // Cars 1, 5 and 18 are tried at one short of their price and at exactly the price. The refused
    // cases with a large balance in the other currency show that it cannot pay instead.
    struct Case {
        int car;
        int32_t coins, gems;
        bool bought;
    } cases[] = {
        {1, 5999, 1000000, false}, {1, 6000, 0, true},         {2, 0, 1000000, false},
        {5, 1000000, 39, false},   {5, 0, 40, true},           {18, 1000000000, 119, false},
        {18, 0, 120, true},        {18, 1000000000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car) + " with " + std::to_string(c.coins) + " coins, " +
                     std::to_string(c.gems) + " gems");
        // Set before the game is built, so the garage opens on this car; the check after opening
        // makes sure the index was kept.
        CarSelectionHandler::carIndex = c.car;
        // A new game for each case: the last one expects car 18 to be unowned right after a case
        // that bought it.
        test::GameFixture g;
        CarSelectionHandler* garage = openGarage(g, 0.5);
        ASSERT_NE(garage, nullptr);
        ASSERT_EQ(CarSelectionHandler::carIndex, c.car);
        Prefs::store().setInt(GameEnums::TotalCoins, c.coins);
        Prefs::store().setInt(GameEnums::TotalGems, c.gems);
        std::string owned = Prefs::store().getString(GameEnums::vehicleBought);
        garage->BuyVehicle(0);
        std::string after = Prefs::store().getString(GameEnums::vehicleBought);
        // The record holds one character per car, at the car's index, and '1' means owned.
        EXPECT_EQ(after[size_t(c.car)] == '1', c.bought);
        int32_t price = garage->CarPrice[size_t(c.car)];
        bool gems = c.car == 5 || c.car == 18;
        // Only the paying currency goes down, and only on a purchase: car 5 bought with 40 gems
        // leaves 0 gems and the coins as they were.
        EXPECT_EQ(Wallet::coins(), c.coins - (c.bought && !gems ? price : 0));
        EXPECT_EQ(Wallet::gems(), c.gems - (c.bought && gems ? price : 0));
        if (!c.bought) {
            EXPECT_EQ(after, owned);
        }
    }
    // Back to the first car, so later tests do not open the garage on car 18.
    CarSelectionHandler::carIndex = 0;
}

TEST(WalletTest, SpendRefusesWhatTheBalanceDoesNotCover) {
    MemoryPreferenceStore store;
    // The wallet reaches its balances through Prefs, which the scope points at this store; the
    // store is declared first and so outlives the scope.
    Prefs::Scope scope(store);
    // Besides the exact and one-short balances: a price of 0 goes through at a balance of 5 but
    // not at -3, and a price of -5 is refused, since taking it off 10 would leave 15.
    struct Case {
        Currency currency;
        int32_t balance, price;
        bool ok;
    } cases[] = {{Currency::Coins, 100, 100, true}, {Currency::Coins, 99, 100, false},
                 {Currency::Gems, 5, 0, true},      {Currency::Gems, 0, 1, false},
                 {Currency::Coins, 10, -5, false},  {Currency::Gems, -3, 0, false}};
    for (const Case& c : cases) {
        // The currency not under test starts at 777, so a charge to the wrong one shows up.
        store.setInt(GameEnums::TotalCoins, c.currency == Currency::Coins ? c.balance : 777);
        store.setInt(GameEnums::TotalGems, c.currency == Currency::Gems ? c.balance : 777);
        EXPECT_EQ(Wallet::spend(c.currency, c.price), c.ok) << c.balance << " for " << c.price;
        EXPECT_EQ(Wallet::balance(c.currency), c.ok ? c.balance - c.price : c.balance);
        Currency other = c.currency == Currency::Coins ? Currency::Gems : Currency::Coins;
        EXPECT_EQ(Wallet::balance(other), 777) << "the other currency is never touched";
    }
}

}  // namespace
}  // namespace skid

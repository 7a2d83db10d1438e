/*
 * Opens the records page from the real main menu and checks what it shows for a record book made
 * by the test. The fixture hooks a static source to its own book, so a test fills the book first
 * and then presses the leaderboard button. Times, drifts, cars and the buttons for kept runs are
 * looked up by object name and level number. The last test goes on from the page into the gameplay
 * scene.
 */
#include <gtest/gtest.h>

#include "content/CarTable.h"
#include "garage/CarSelectionHandler.h"
#include "platform/ui/UiSystem.h"
#include "results/RecordsPage.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/GameFixture.h"

namespace skid {
namespace {

using test::GameFixture;

class RecordsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reads the book at each call, so a test may fill it after the setup; the hook holds this
        // fixture and is cleared in TearDown.
        RecordsPage::source = [this] { return book; };
        g.seconds(4.1);
        ASSERT_EQ(g.engine.scenes().activeScene(), "0_MenuScene");
        ASSERT_EQ(press("WelcomeClaimBtn"), "");  // the first start's gift is in the way
    }
    void TearDown() override { RecordsPage::source = nullptr; }
    std::string press(const std::string& name) {
        SceneObject* o = g.engine.find(name, true);
        return o ? UiSystem::pressButton(g.engine, *o) : "no " + name;
    }
    std::string text(const std::string& name) {
        SceneObject* o = g.engine.find(name, true);
        return o ? o->getComponent<Text>()->text : "no " + name;
    }
    bool shown(const std::string& name) {
        SceneObject* o = g.engine.find(name, true);
        return o && o->activeInHierarchy();
    }

    // Declared before the game, so the book outlives it.
    RecordBook book;
    GameFixture g;
};

TEST_F(RecordsPageTest, TheLeaderboardButtonShowsEachLevelsBestsAndBackReturns) {
    LevelRecord two;
    two.level = 2;
    // 65.326 seconds is one minute and 5.326, shown rounded as 1:05.33. The two bests have
    // different cars on purpose: the row must show car 3, from the time, and not car 1, from the
    // drift.
    two.bestTime = 65.326, two.timeCar = 3, two.timeRun = "a.rec";
    two.bestDrift = 4200, two.driftCar = 1, two.driftRun = "b.rec";
    LevelRecord five;
    five.level = 5;  // a drift but no finish, and its run not kept
    // With no finish time the row falls back to the drift's car, and with no run named for either
    // best none of its buttons may show.
    five.bestDrift = 900, five.driftCar = 0;
    book.levels = {two, five};
    book.topSpeed = 212.4f;
    book.longestJump = 2.35f;
    EXPECT_EQ(press("LeaderBtn"), "");
    EXPECT_TRUE(shown("recordsPage"));
    EXPECT_FALSE(shown("menuPage"));
    EXPECT_EQ(text("RecordTime2"), "1:05.33");
    EXPECT_EQ(text("RecordDrift2"), "4200");
    EXPECT_EQ(text("RecordCar2"), CarTable::all()[3].name);
    EXPECT_TRUE(shown("RaceGhostBtn2") && shown("WatchTimeBtn2") && shown("WatchDriftBtn2"));
    EXPECT_EQ(text("RecordTime5"), "--");
    EXPECT_EQ(text("RecordCar5"), CarTable::all()[0].name);
    EXPECT_FALSE(shown("RaceGhostBtn5") || shown("WatchTimeBtn5") || shown("WatchDriftBtn5"))
        << "no finish to race, no kept recording to watch";
    EXPECT_FALSE(shown("RaceGhostBtn1") || shown("WatchTimeBtn1"));
    EXPECT_EQ(text("RecordTime1"), "--");
    EXPECT_EQ(text("topSpeedText"), "212 KM/H");
    EXPECT_EQ(text("longestJumpText"), "2.35 S");
    EXPECT_FALSE(shown("RecordsEmpty"));
    // The first button with something to offer takes the focus; with no records, the next test
    // expects it on Back.
    EXPECT_TRUE(g.engine.find("RaceGhostBtn2", true)->getComponent<Button>()->focusFirst);
    EXPECT_EQ(press("Records_BackBtn"), "");
    EXPECT_FALSE(shown("recordsPage"));
    EXPECT_TRUE(shown("menuPage"));
}

TEST_F(RecordsPageTest, WithNoRecordsThePageSaysSoAndOpensOnBack) {
    EXPECT_EQ(press("LeaderBtn"), "");
    EXPECT_TRUE(shown("RecordsEmpty"));
    EXPECT_EQ(text("topSpeedText"), "--");
    EXPECT_TRUE(g.engine.find("Records_BackBtn", true)->getComponent<Button>()->focusFirst);
}

TEST_F(RecordsPageTest, RacingTheGhostStartsTheLevelWithTheRecordsCar) {
    LevelRecord three;
    three.level = 3;
    // The start needs the level, the car and the kept run of the best time; car 2 must then be the
    // selected one.
    three.bestTime = 50, three.timeCar = 2, three.timeRun = "c.rec";
    book.levels = {three};
    press("LeaderBtn");
    EXPECT_EQ(press("RaceGhostBtn3"), "");
    // Gives the scene change time to happen before the active scene is read.
    g.seconds(0.5);
    EXPECT_EQ(g.engine.scenes().activeScene(), "Gameplay");
    EXPECT_EQ(LevelSelectionHandler::leveltype, LevelType::Levels);
    EXPECT_EQ(LevelSelectionHandler::levelToLoad, 3);
    EXPECT_EQ(CarSelectionHandler::carIndex, 2);
    EXPECT_NE(g.engine.find("Player"), nullptr);
}

}  // namespace
}  // namespace skid

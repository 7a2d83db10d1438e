/*
 * Walks the real menus to the level page, opens the list of kept runs and reads its rows, messages
 * and buttons by object name. The rows come from a static source hook that the fixture points at
 * its own entries, so a test sets what is kept before opening the list and can change it while the
 * list is shown.
 */
#include <gtest/gtest.h>

#include "content/CarTable.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplaysList.h"
#include "shell/GameFixture.h"

namespace skid {
namespace {

using test::GameFixture;

class ReplaysListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook returns a copy of the entries as they are at each call, so later changes are
        // seen.
        ReplaysList::source = [this] { return entries; };
        g.seconds(4.1);
        ASSERT_EQ(press("WelcomeClaimBtn"), "");
        ASSERT_EQ(press("PlayBtn"), "");
        g.seconds(2.5);
        ASSERT_EQ(press("LevelsMode"), "");
        g.seconds(1);
    }
    // The hook is static and holds this fixture, so it must be cleared before the fixture goes.
    void TearDown() override { ReplaysList::source = nullptr; }
    // An empty string means the press worked; otherwise the text gives the reason, which the
    // assertions print.
    std::string press(const std::string& name) {
        SceneObject* o = g.engine.find(name, true);
        return o ? UiSystem::pressButton(g.engine, *o) : "no " + name;
    }
    std::string text(const std::string& name) {
        return g.engine.find(name, true)->getComponent<Text>()->text;
    }
    bool shown(const std::string& name) {
        SceneObject* o = g.engine.find(name, true);
        return o && o->activeInHierarchy();
    }

    // Declared before the game, so it is destroyed after it.
    std::vector<ReplayEntry> entries;
    GameFixture g;
};

TEST_F(ReplaysListTest, TheLevelPageListsTheKeptRunsAndADamagedOneSaysSo) {
    entries = {{.file = "new.rec", .level = 4, .time = -1, .car = 1, .best = false},
               {.file = "best.rec", .level = 2, .time = 71.5, .car = 0, .best = true}};
    ASSERT_EQ(press("ReplaysBtn"), "");
    EXPECT_TRUE(shown("replaysList"));
    EXPECT_EQ(text("ReplayLevel1"), "LEVEL 4");
    EXPECT_EQ(text("ReplayTime1"), "NOT FINISHED");
    EXPECT_EQ(text("ReplayLevel2"), "LEVEL 2  BEST");
    EXPECT_EQ(text("ReplayTime2"), "1:11.50");
    EXPECT_EQ(text("ReplayCar2"), CarTable::all()[0].name);
    EXPECT_FALSE(shown("ReplayRow3"));
    EXPECT_FALSE(shown("ReplaysEmpty"));
    // The rows on screen still show both runs, so watching row 1 asks for a run that is gone: the
    // scene stays, the message names the file, and the other run moves up to row 1.
    entries.erase(entries.begin());  // the file is gone, and the store no longer lists it
    EXPECT_EQ(press("ReplayWatchBtn1"), "");
    EXPECT_EQ(g.engine.scenes().activeScene(), "0_LevelSelection");
    EXPECT_NE(text("ReplaysMessage").find("new.rec"), std::string::npos) << text("ReplaysMessage");
    EXPECT_EQ(text("ReplayLevel1"), "LEVEL 2  BEST") << "the list shows what is left";
    EXPECT_FALSE(shown("ReplayRow2"));
    EXPECT_EQ(press("Replays_CloseBtn"), "");
    EXPECT_FALSE(shown("replaysList"));
    EXPECT_TRUE(shown("levelSelectionPage"));
}

TEST_F(ReplaysListTest, AnEmptyListSaysHowToFillIt) {
    ASSERT_EQ(press("ReplaysBtn"), "");
    EXPECT_TRUE(shown("ReplaysEmpty"));
    EXPECT_FALSE(shown("ReplayRow1"));
    EXPECT_TRUE(g.engine.find("Replays_CloseBtn", true)->getComponent<Button>()->focusFirst);
}

}  // namespace
}  // namespace skid

// Small probes of the gameplay components on fixture scenes: the drift scorer's worked example
//, the jump score, the timer's text and the fall-off
// volume's fail that happens once.
#include <gtest/gtest.h>

#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "selection/LevelSelectionHandler.h"

namespace skid {
namespace {

// The object's active state is set before the Text is added, so a label meant to start hidden is
// already inactive when its component arrives.
Text* textObject(Engine& e, const char* name, SceneObject* parent, bool active = true) {
    SceneObject* o = e.createObject(name, parent);
    o->setActive(active);
    return o->addComponent<Text>();
}

// A HUD with the texts the scorers write, a GameManager with the default thresholds, and the
// scene's skid-mark tracker with its drift scoring.
struct GameplayFixture : ::testing::Test {
    // The order of these members matters: the scope refers to the store and must end before it,
    // and the engine, declared last, is destroyed first.
    MemoryPreferenceStore store;
    Prefs::Scope scope{store};
    Engine e;
    Playarea* hud = nullptr;
    GameManager* gm = nullptr;
    SkidmarkTracker* marks = nullptr;
    DriftScoring* drift = nullptr;

    // The speed override is in place before the first frame runs, and 50 lies above both speed
    // limits the tests probe, 30 for drift and 25 for jumps. A test that needs another speed sets
    // it itself.
    void SetUp() override {
        PlayerCar::speedOverride = 50.0f;
        {
            Engine::Batch batch(e);
            // Level 5 (index 4) of the Levels mode; its course object is an empty one.
            LevelSelectionHandler::leveltype = LevelType::Levels;
            // levelToLoad counts from one while the stored key counts from zero, so 5 leads to
            // \"GameEnums.cardrift4\" below. Five Level objects are made so that index 4 exists in
            // levelsObj.
            LevelSelectionHandler::levelToLoad = 5;
            gm = e.createObject("GameManager")->addComponent<GameManager>();
            for (int i = 0; i < 5; ++i) gm->levelsObj.emplace_back(e.createObject("Level"));
            e.createObject("Player");  // a stand-in the placement finds (it has no car to drive)
            SceneObject* h = e.createObject("Playarea");
            hud = h->addComponent<Playarea>();
            hud->DriftLabel = textObject(e, "DriftLabel", h, false);
            hud->Bonus_coinsdrift = textObject(e, "Bonus_coinsdrift", h, false);
            hud->TotalDrift_reached = textObject(e, "TotalDrift_reached", h);
            hud->JUmpinair = textObject(e, "JUmpinair", h, false);
            hud->totaljumpinair = textObject(e, "totaljumpinair", h);
            SceneObject* m = e.createObject("Skidmarks");
            marks = m->addComponent<SkidmarkTracker>();
            drift = m->addComponent<DriftScoring>();
        }
        // The batch has closed by now; this frame runs on the complete scene before a test touches
        // it.
        e.frame(1.0 / 60);
    }
    // The speed override and the level choice are static and outlive the fixture, so they are put
    // back here; otherwise the next test in the same process would start with them.
    void TearDown() override {
        PlayerCar::speedOverride.reset();
        e.clear();
        LevelSelectionHandler::leveltype = LevelType::FreeRoam;
        LevelSelectionHandler::levelToLoad = 0;
    }
    // Lays the sections without running a frame, so a scorer's delayed close can't fall between
    // two calls. Positions start again at x = 0 on each call; the tests count sections, not
    // distance.
    void lay(int sections) {
        for (int i = 0; i < sections; ++i)
            marks->addSkidMark({float(i) * 0.3f, 0, 0}, {0, 1, 0}, 1, 0.3f, -1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(1.0 / 60);
    }
};

// The figures fit 0.3 points a section, rounded: 4 sections give 1.2, shown as 1, and 300 give 90.
// The calls add up as 3 + 1 + 218 + 1 + 77 = 300, so changing one of them shifts the thresholds
// checked after it.
TEST_F(GameplayFixture, TheWorkedDriftOfThreeHundredSectionsScoresNinetyAndTwelveBonus) {
    lay(3);
    EXPECT_FALSE(hud->DriftLabel->object()->activeSelf()) << "hidden for the first three sections";
    lay(1);
    EXPECT_TRUE(hud->DriftLabel->object()->activeSelf());
    EXPECT_EQ(hud->DriftLabel->text, "DRIFT 1");
    lay(218);  // 222 sections: no bonus yet
    EXPECT_FALSE(hud->Bonus_coinsdrift->object()->activeSelf());
    EXPECT_EQ(drift->totalbonus, 0);
    lay(1);  // the 223rd
    EXPECT_TRUE(hud->Bonus_coinsdrift->object()->activeSelf());
    EXPECT_EQ(hud->Bonus_coinsdrift->text, "Bonus $ 9");
    EXPECT_EQ(drift->totalbonus, 9);
    lay(77);
    EXPECT_EQ(marks->sectionCount(), 300);
    EXPECT_EQ(hud->DriftLabel->text, "DRIFT 90");
    EXPECT_EQ(hud->Bonus_coinsdrift->text, "Bonus $ 12");
    EXPECT_EQ(drift->totalcardrift, 90);
    EXPECT_EQ(store.getInt("GameEnums.cardrift4"), 90) << "stored under the level index";
    EXPECT_EQ(hud->TotalDrift_reached->text, "90");
    EXPECT_TRUE(drift->driftstarted);

    frames(1);  // the frame's end schedules the close 1 s on
    frames(59);
    EXPECT_TRUE(drift->driftstarted) << "still open 59 frames later";
    // That makes 62 frames since the last section, just past the 1 s close. Closing moves the open
    // bonus of 12 from totalbonus into totalbonusdrift and empties the tracker, so the next drift
    // starts from zero.
    frames(2);
    EXPECT_FALSE(drift->driftstarted);
    EXPECT_EQ(drift->totalbonusdrift, 12);
    EXPECT_EQ(drift->totalbonus, 0);
    EXPECT_EQ(drift->totaldrift_break, 0);
    EXPECT_EQ(marks->sectionCount(), 0);
    EXPECT_FALSE(hud->DriftLabel->object()->activeSelf());
}

// The speed limit is strict: ten sections at exactly 30 count nothing, and one at 30.1 counts one.
// The ten are not credited afterwards, or totaldrift would be 11. Being in the air blocks counting
// even above the limit.
TEST_F(GameplayFixture, NothingCountsAtTheDriftStartSpeedOrInTheAir) {
    PlayerCar::speedOverride = 30.0f;
    lay(10);
    EXPECT_EQ(drift->totaldrift, 0);
    PlayerCar::speedOverride = 30.1f;
    lay(1);
    EXPECT_EQ(drift->totaldrift, 1);
    hud->isinair = true;
    lay(5);
    EXPECT_EQ(drift->totaldrift, 1);
}

TEST_F(GameplayFixture, AJumpOfThirtyFramesAtAClockOfOneHundredSecondsScoresNine) {
    PlayerCar::speedOverride = 40.0f;
    hud->isinair = true;
    frames(30);
    EXPECT_EQ(hud->airFrames(), 30);
    EXPECT_TRUE(hud->JUmpinair->object()->activeSelf());
    hud->isinair = false;
    hud->landed = true;
    // The frame moves the clock on by its own 1/60 s, so the clock is set that much short of 100.
    e.time().time = 100.0 - 1.0 / 60;  // the landing frame runs at a clock of 100 s
    frames(1);
    EXPECT_EQ(hud->jumpinair_score, 9);
    EXPECT_EQ(hud->totaljumpinair_score, 9);
    EXPECT_EQ(hud->totaljumpinair->text, "T_air 9");
    EXPECT_EQ(hud->airFrames(), 0);
}

// This limit is strict too: 25 counts no air frames and 26 counts all ten. A landing below it is
// kept, not dropped: landed stays pending through five frames at 20 and is scored in the first
// frame at 30.
TEST_F(GameplayFixture, BelowTwentyFiveKmhNoAirFramesCountAndALandingWaits) {
    PlayerCar::speedOverride = 25.0f;
    hud->isinair = true;
    frames(10);
    EXPECT_EQ(hud->airFrames(), 0);
    PlayerCar::speedOverride = 26.0f;
    frames(10);
    EXPECT_EQ(hud->airFrames(), 10);
    hud->isinair = false;
    hud->landed = true;
    PlayerCar::speedOverride = 20.0f;
    frames(5);
    EXPECT_EQ(hud->totaljumpinair_score, 0) << "not scored below 25 km/h";
    PlayerCar::speedOverride = 30.0f;
    frames(1);
    EXPECT_GT(hud->totaljumpinair_score, 0);
}

// Fractions are cut off, not rounded: 59.7 s shows 00:59 rather than 01:00. Both parts are padded
// to two digits, so 125.3 s, which is 2 * 60 + 5, gives 02:05.
TEST(LeveldataTimer, ShowsMinutesAndSecondsAfterALeadingSpace) {
    EXPECT_EQ(Leveldata::timerText(125.3f), " 02:05");
    EXPECT_EQ(Leveldata::timerText(59.7f), " 00:59");
    EXPECT_EQ(Leveldata::timerText(0.4f), " 00:00");
    EXPECT_EQ(Leveldata::timerText(600.0f), " 10:00");
}

// Ordinary rounding away from zero would turn 0.5 into 1 and 44.5 into 45; here they become 0 and
// 44, while 1.5 goes up to 2.
TEST(DriftNearest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(DriftScoring::nearest(0.5f), 0);
    EXPECT_EQ(DriftScoring::nearest(1.5f), 2);
    EXPECT_EQ(DriftScoring::nearest(44.5f), 44);
    EXPECT_EQ(DriftScoring::driftKey(0), "GameEnums.cardrift0");
}

TEST_F(GameplayFixture, TheImmediateFailIsRaisedOncePerScene) {
    SceneObject* pre = e.createObject("prelevelfail");
    pre->setActive(false);
    SceneObject* fail = e.createObject("levelfail");
    fail->setActive(false);
    hud->prelevelfail = pre;
    hud->levelfail = fail;
    gm->callevelfailpre();
    EXPECT_TRUE(pre->activeSelf());
    // A second call while the first is still pending must not put the panel off or raise it twice.
    gm->callevelfailpre();
    // The fail panel follows the pre-fail one after about 1.5 s: 89 frames are 1.48 s, still
    // hidden, and 91 are 1.52 s, shown.
    frames(89);
    EXPECT_FALSE(fail->activeSelf());
    frames(2);
    EXPECT_TRUE(fail->activeSelf());
    fail->setActive(false);
    pre->setActive(false);
    // Both panels were hidden by hand, so if the call had any effect it would show. The 120 frames
    // are 2 s, longer than the delay before the fail panel.
    gm->callevelfailpre();  // a third hit, later
    frames(120);
    EXPECT_FALSE(pre->activeSelf());
    EXPECT_FALSE(fail->activeSelf()) << "the fail panel came once";
}

}  // namespace
}  // namespace skid

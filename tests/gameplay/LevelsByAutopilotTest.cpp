// Every numbered level played in the real gameplay scene, as Drive from the garage starts it,
// with the game's autopilot at the wheel: it must finish with a tenth of the level's time to
// spare and above the level's drift target. A change to the world, a course or the handling
// that breaks a level fails here.
#include <gtest/gtest.h>

#include <cstdio>

#include "gameplay/Autopilot.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "main/PlayLaunch.h"
#include "shell/GameFixture.h"

namespace skid {
namespace {

class LevelsByAutopilot : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { Autopilot::enabled = false; }
};

TEST_P(LevelsByAutopilot, FinishesInTimeAboveTheDriftTarget) {
    test::GameFixture g(false);
    Autopilot::enabled = true;
    g.engine.addHook(FramePhase::Input, [&g] { Autopilot::ensure(g.engine); });
    AppOptions o;
    o.play = AppOptions::PlayMode::Levels;
    o.playLevel = GetParam() + 1;
    o.playCar = 0;
    ASSERT_TRUE(PlayLaunch::start(g.engine, o));
    g.frames(40);  // the car is placed 0.5 s in, with the mission popup
    Playarea* hud = Playarea::instance.get();
    Leveldata* level = Leveldata::instance.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(level, nullptr);
    hud->Closemissionpop();
    const float startTime = level->TimeRemaining;
    const int target = level->driftslide_maxvalve;
    for (int f = 0; f < 60 * 400 && !level->levelcomplete && !level->levelfail && level->TimeRemaining > 0;
         ++f)
        g.frames(1);
    const float spare = level->TimeRemaining;
    // The total the finish compares with the target (the DRIFT the HUD shows).
    const int drift = DriftScoring::instance ? DriftScoring::instance->totalcardrift : 0;
    std::printf("level %2d: finish %6.1f s of %5.1f s, spare %4.1f%%, drift %4d (target %3d)\n",
                GetParam() + 1, double(startTime - spare), double(startTime),
                100.0 * double(spare / startTime), drift, target);
    EXPECT_TRUE(level->levelcomplete) << "not finished; " << spare << " s left";
    EXPECT_FALSE(level->levelfail);
    EXPECT_GE(spare / startTime, 0.10f);
    EXPECT_GT(drift, target);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsByAutopilot, ::testing::Range(0, 25),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param + 1);
                         });

}  // namespace
}  // namespace skid

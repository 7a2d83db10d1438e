// Every parkour course played in the real gameplay scene, started from its event volume in
// free roam as a player starts it, with the game's autopilot at the wheel: it must jump every
// gap, pass every gate and finish with a tenth of the course's time to spare. The first car
// the courses are timed for, and cars that are slow to speed up, long, wide or rear-driven.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <tuple>

#include "gameplay/Autopilot.h"
#include "gameplay/Carcollisiondetector.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "main/PlayLaunch.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "shell/GameFixture.h"

namespace skid {
namespace {

class ParkourByAutopilot : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override { Autopilot::enabled = false; }
};

void press(Engine& e, const char* name) {
    SceneObject* o = e.find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name << " is not shown";
    o->getComponent<Button>()->click();
}

TEST_P(ParkourByAutopilot, FinishesEveryCourseInTime) {
    const auto [course, car] = GetParam();
    test::GameFixture g(false);
    Autopilot::enabled = true;
    g.engine.addHook(FramePhase::Input, [&g] { Autopilot::ensure(g.engine); });
    AppOptions o;
    o.play = AppOptions::PlayMode::FreeRoam;
    o.playCar = car;
    ASSERT_TRUE(PlayLaunch::start(g.engine, o));
    g.frames(3);
    press(g.engine, "roamCloseBtn");
    GameManager* gm = GameManager::_instance.get();
    ASSERT_NE(gm, nullptr);
    gm->MovePlayerToObject("allevents_freeroam/parkour");
    g.frames(3);
    // The event picks its course at random: a seed that picks this one.
    for (uint32_t s = 1;; ++s) {
        std::mt19937 r(s);
        if (std::uniform_int_distribution<int>(0, int(gm->ParkourlvlObj.size()) - 1)(r) == course) {
            g.engine.seed(s);
            break;
        }
    }
    press(g.engine, "parkourplay");
    g.seconds(2.7);  // the car is moved to the course under the black cover
    ASSERT_EQ(gm->p_levelNum, course);
    press(g.engine, "missionCloseBtn");
    Leveldata* level = Leveldata::instance.get();
    ASSERT_NE(level, nullptr);
    const float startTime = level->TimeRemaining;
    for (int f = 0; f < 60 * 60 && !level->levelcomplete && !level->levelfail && level->TimeRemaining > 0;
         ++f)
        g.frames(1);
    const float spare = level->TimeRemaining;
    const int drift = DriftScoring::instance ? DriftScoring::instance->totalcardrift : 0;
    const int passed = Carcollisiondetector::instance ? Carcollisiondetector::instance->count_checkpoint : 0;
    std::printf("parkour %d, car %2d: finish %5.1f s of %4.0f s, spare %4.1f%%, drift %3d, gates %d\n",
                course + 1, car, double(startTime - spare), double(startTime),
                100.0 * double(spare / startTime), drift, passed);
    EXPECT_TRUE(level->levelcomplete) << "passed " << passed << " gates; " << spare << " s left";
    EXPECT_FALSE(level->levelfail);
    EXPECT_GE(spare / startTime, 0.10f);
    EXPECT_GT(drift, level->driftslide_maxvalve);
}

INSTANTIATE_TEST_SUITE_P(Courses, ParkourByAutopilot,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Values(0, 3, 13, 16, 18)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
                             return "Parkour" + std::to_string(std::get<0>(i.param) + 1) + "Car" +
                                    std::to_string(std::get<1>(i.param));
                         });

}  // namespace
}  // namespace skid

// Every numbered level played in the real gameplay scene, as Drive from the garage starts it,
// with the game's autopilot at the wheel: it must finish with a tenth of the level's time to
// spare and above the level's drift target. A change to the world, a course or the handling
// that breaks a level fails here.
//
// The levels are timed for the first car, but every car of the garage must bring every level
// home. CTest drives each level with the first car and with one more car, a different one per
// level; the whole table of 20 cars by 25 levels is the AllCars suite, there only when
// SKID_AUTOPILOT_ALL_CARS is set, which scripts/autopilot-table.sh runs and prints. SKID_AUTOPILOT_TRACE=1
// prints each run's car twice a second (where, how fast, the gate it drives for, its recoveries).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "gameplay/Autopilot.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "main/PlayLaunch.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/GameFixture.h"

namespace skid {
namespace {

constexpr int kLevels = 25;
constexpr int kCars = 20;

struct LevelRun {
    bool complete = false, failed = false;
    float limit = 0, spare = 0;
    int drift = 0, target = 0;
    int recoveries = 0, resets = 0;
};

// Drives level `level` (1-based) in car `car` the way a player starts it: the autopilot
// closes the mission popup itself, as a player presses START.
LevelRun driveLevel(int level, int car) {
    test::GameFixture g(false);
    Autopilot::enabled = true;
    g.engine.addHook(FramePhase::Input, [&g] { Autopilot::ensure(g.engine); });
    AppOptions o;
    o.play = AppOptions::PlayMode::Levels;
    o.playLevel = level;
    o.playCar = car;
    LevelRun r;
    EXPECT_TRUE(PlayLaunch::start(g.engine, o));
    g.frames(40);  // the car is placed 0.5 s in, with the mission popup
    Leveldata* ld = Leveldata::instance.get();
    EXPECT_NE(Playarea::instance.get(), nullptr);
    EXPECT_NE(ld, nullptr);
    if (!ld) return r;
    r.limit = ld->TimeRemaining;
    r.target = ld->driftslide_maxvalve;
    const char* trace = std::getenv("SKID_AUTOPILOT_TRACE");
    for (int f = 0; f < 60 * 400 && !ld->levelcomplete && !ld->levelfail && ld->TimeRemaining > 0; ++f) {
        g.frames(1);
        Autopilot* a = Autopilot::instance.get();
        if (trace && a && f % 30 == 0 && PlayerCar::controller()) {
            Vec3 p = PlayerCar::controller()->transform().position();
            std::printf(
                "  t %6.1f  at (%7.1f %5.1f %7.1f)  %5.1f m/s  want %5.1f  gate %2d  rec %d  resets %d\n",
                double(r.limit - ld->TimeRemaining), double(p.x), double(p.y), double(p.z),
                double(PlayerCar::controller()->forwardSpeed()), double(a->targetSpeed()), a->nextGate(),
                a->recoveries(), a->resets());
        }
    }
    r.complete = ld->levelcomplete;
    r.failed = ld->levelfail;
    r.spare = ld->TimeRemaining;
    // The total the finish compares with the target (the DRIFT the HUD shows).
    r.drift = DriftScoring::instance ? DriftScoring::instance->totalcardrift : 0;
    if (Autopilot* a = Autopilot::instance.get()) {
        r.recoveries = a->recoveries();
        r.resets = a->resets();
    }
    Autopilot::enabled = false;
    return r;
}

void expectFinished(int level, int car, const LevelRun& r) {
    // One line a run, read by scripts/autopilot-table.sh.
    std::printf(
        "run car %2d level %2d: finish %6.1f s of %5.1f s, spare %5.1f s %5.1f%%, drift %4d (target %3d), "
        "recoveries %d, resets %d%s\n",
        car, level, double(r.limit - r.spare), double(r.limit), double(r.spare),
        100.0 * double(r.spare / r.limit), r.drift, r.target, r.recoveries, r.resets,
        r.complete ? "" : ", NOT FINISHED");
    EXPECT_TRUE(r.complete) << "car " << car << " did not finish level " << level << "; " << r.spare
                            << " s left";
    EXPECT_FALSE(r.failed);
    // The times are set by the first car, with a tenth to spare; every other car must finish.
    if (car == 0) {
        EXPECT_GE(r.spare / r.limit, 0.10f);
    }
    EXPECT_GT(r.drift, r.target);
}

class LevelsByAutopilot : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override { Autopilot::enabled = false; }
};

TEST_P(LevelsByAutopilot, FinishesInTimeAboveTheDriftTarget) {
    auto [level, car] = GetParam();
    expectFinished(level, car, driveLevel(level, car));
}

std::string runName(const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
    return "Level" + std::to_string(std::get<0>(i.param)) + "Car" + std::to_string(std::get<1>(i.param));
}

// The first car on every level, and a second car that walks through the garage: over the 25
// levels every car but one drives at least once.
std::vector<std::tuple<int, int>> sampled() {
    std::vector<std::tuple<int, int>> v;
    for (int level = 1; level <= kLevels; ++level) {
        v.emplace_back(level, 0);
        v.emplace_back(level, 1 + (level * 7) % (kCars - 1));
    }
    return v;
}

// Only when asked for (SKID_AUTOPILOT_ALL_CARS=1): 500 runs are for the table, not for CTest.
std::vector<std::tuple<int, int>> everyCar() {
    std::vector<std::tuple<int, int>> v;
    if (!std::getenv("SKID_AUTOPILOT_ALL_CARS")) return v;
    for (int car = 0; car < kCars; ++car)
        for (int level = 1; level <= kLevels; ++level) v.emplace_back(level, car);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsByAutopilot, ::testing::ValuesIn(sampled()), runName);
INSTANTIATE_TEST_SUITE_P(AllCars, LevelsByAutopilot, ::testing::ValuesIn(everyCar()), runName);

}  // namespace
}  // namespace skid

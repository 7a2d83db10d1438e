// The run's flow where time and place matter: the continue offer's countdown at any frame
// rate, and the reset key's way back to the road for a car stuck against a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "content/world/RoadNetwork.h"
#include "gameplay/Leveldata.h"
#include "gameplay/Playarea.h"
#include "main/PlayLaunch.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/GameFixture.h"

namespace skid::test {
namespace {

// Level 1 with its car placed and the mission popup closed.
void startLevelOne(GameFixture& g) {
    AppOptions o;
    o.play = AppOptions::PlayMode::Levels;
    o.playLevel = 1;
    o.playCar = 0;
    ASSERT_TRUE(PlayLaunch::start(g.engine, o));
    g.frames(40);
    ASSERT_NE(Playarea::instance.get(), nullptr);
    Playarea::instance->Closemissionpop();
    ASSERT_NE(VehicleController::instance.get(), nullptr);
}

struct LevelOne : ::testing::Test {
    void SetUp() override {
        startLevelOne(g);
        car = VehicleController::instance.get();
    }
    GameFixture g{false};
    VehicleController* car = nullptr;
};

// 3.35 s at 60 frames a second (201 steps of 0.005), and so at any other rate.
TEST(ContinueOffer, TheRingTakesTheSameTimeAtEveryFrameRate) {
    for (double rate : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(std::to_string(int(rate)) + " Hz");
        GameFixture g(false);
        startLevelOne(g);
        Playarea* hud = Playarea::instance.get();
        Leveldata::instance->TimeRemaining = 0.01f;
        double shown = -1, failed = -1, t = 0;
        for (int f = 0; f < int(rate * 8) && failed < 0; ++f) {
            g.engine.frame(1.0 / rate);
            t += 1.0 / rate;
            if (shown < 0 && hud->prelevelfail_canvas->activeInHierarchy()) shown = t;
            if (shown >= 0 && hud->levelfail->activeInHierarchy()) failed = t;
        }
        ASSERT_GE(shown, 0);
        ASSERT_GE(failed, 0);
        EXPECT_NEAR(failed - shown, 3.35, 2.0 / rate + 1e-6);
    }
}

TEST_F(LevelOne, TheResetKeyPutsACarStuckOffTheRoadBackOnItFacingAlongIt) {
    const RoadNetwork* roads = RoadNetwork::instance.get();
    ASSERT_NE(roads, nullptr);
    Vec3 start = car->transform().position();
    // Off the start street's edge, on the pavement by a block, askew and at a standstill.
    Vec3 at = start;
    for (int dir = 0; dir < 8 && world::offRoad(roads->lines, at.x, at.z) < 2.5f; ++dir) {
        Vec3 way{std::sin(float(dir) * 0.785f), 0, std::cos(float(dir) * 0.785f)};
        for (float out = 0; out < 30; out += 0.5f) {
            at = start + way * out;
            if (world::offRoad(roads->lines, at.x, at.z) >= 2.5f) break;
        }
    }
    car->body()->teleport(at, Quat::euler(0, 37, 0));
    g.frames(30);
    Vec3 stuck = car->transform().position();
    ASSERT_GT(world::offRoad(roads->lines, stuck.x, stuck.z), 0.5f) << "the set-up must leave the road";
    g.engine.input().keyDown("r");
    g.frames(1);
    g.engine.input().keyUp("r");
    g.frames(60);
    Vec3 p = car->transform().position();
    const world::RoadPoint road = world::nearestRoad(roads->lines, {p.x, p.z});
    EXPECT_LT(road.distance, 0.5f) << "on the road's centre line";
    EXPECT_LT((Vec2{p.x, p.z} - Vec2{stuck.x, stuck.z}).length(), 20.0f) << "the nearest road";
    Vec3 f = car->transform().forward();
    EXPECT_GT(std::fabs(f.x * road.along.x + f.z * road.along.y), 0.99f) << "facing along the road";
    EXPECT_GT(car->transform().up().y, 0.99f);
    EXPECT_LT(car->speed(), 1.0f);
}

TEST_F(LevelOne, FarFromAnyRoadTheResetKeyRightsTheCarWhereItIs) {
    Vec3 far{0, 1, -1400};  // the open sea, far off the quay
    car->body()->teleport(far, Quat::euler(0, 20, 170));
    g.engine.input().keyDown("r");
    g.frames(1);
    g.engine.input().keyUp("r");
    Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, far.x, 0.5f);
    EXPECT_NEAR(p.z, far.z, 0.5f);
    EXPECT_GT(car->transform().up().y, 0.99f);
}

}  // namespace
}  // namespace skid::test

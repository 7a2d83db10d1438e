// The ghost and playback on the real gameplay scene: a ghost is drawn only (nothing of the
// physics, the player's car untouched), its pose runs smoothly between snapshots, its gap
// carries a sign; a recorder's run played back puts the car exactly on its snapshots, also
// after a seek.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gameplay/Autopilot.h"
#include "gameplay/PlayerCar.h"
#include "main/PlayLaunch.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/Ghost.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStore.h"
#include "shell/GameFixture.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

TEST(GhostGap, SaysBehindOrAheadBySignAndColour) {
    struct Case {
        float gap;
        const char* text;
    } cases[] = {
        {1.26f, "+1.3 s"}, {-0.84f, "-0.8 s"}, {0.0f, "+0.0 s"}, {-12.5f, "-12.5 s"}, {61.0f, "+61.0 s"}};
    for (const Case& c : cases) EXPECT_EQ(Ghost::gapText(c.gap), c.text) << c.gap;
    EXPECT_FALSE(Ghost::gapColour(1.0f) == Ghost::gapColour(-1.0f));
}

class ReplayOnLevel : public ::testing::Test {
protected:
    test::GameFixture g{false};
    fs::path dir = fs::temp_directory_path() / ("skid-ghosttest-" + std::to_string(::getpid()));
    ReplayStore store{dir};

    void SetUp() override {
        ReplayRecorder::store = &store;
        g.engine.addHook(FramePhase::Input, [this] {
            Autopilot::ensure(g.engine);
            ReplayRecorder::ensure(g.engine);
        });
    }
    void TearDown() override {
        Autopilot::enabled = false;
        ReplayRecorder::enabled = false;
        ReplayRecorder::store = nullptr;
        g.engine.clear();
        store.flush();
        fs::remove_all(dir);
    }
    void startLevel1() {
        AppOptions o;
        o.play = AppOptions::PlayMode::Levels;
        o.playLevel = 1;
        o.playCar = 0;
        ASSERT_TRUE(PlayLaunch::start(g.engine, o));
    }
};

TEST_F(ReplayOnLevel, AGhostIsDrawnOnlyAndMovesSmoothly) {
    startLevel1();
    g.frames(40);
    VehicleController* player = PlayerCar::controller();
    ASSERT_NE(player, nullptr);
    auto run = std::make_shared<Recording>();
    run->car = 3;
    for (uint32_t i = 0; i <= 60; ++i) run->pushInput({});
    CarSnapshot a, b;
    a.step = 0;
    a.position = {0, 1, 0};
    a.velocity = {0, 0, 10};
    b.step = 30;
    b.position = {0, 1, 5};  // half a second at 10 m/s
    b.velocity = {0, 0, 10};
    run->pushSnapshot(a);
    run->pushSnapshot(b);
    size_t bodies = g.engine.findComponents<Rigidbody>(true).size();
    Ghost* ghost = Ghost::make(g.engine, run);
    ASSERT_NE(ghost, nullptr);
    g.frames(2);
    std::vector<Renderer*> renderers;
    ghost->object()->getComponentsInChildren<Renderer>(renderers, true);
    EXPECT_GT(renderers.size(), 4u);
    for (Renderer* r : renderers) EXPECT_TRUE(r->sharedMaterial()->transparent());
    std::vector<Collider*> colliders;
    ghost->object()->getComponentsInChildren<Collider>(colliders, true);
    EXPECT_TRUE(colliders.empty());
    EXPECT_EQ(ghost->object()->getComponentInChildren<VehicleController>(true), nullptr);
    EXPECT_EQ(g.engine.findComponents<Rigidbody>(true).size(), bodies);
    EXPECT_EQ(PlayerCar::controller(), player) << "the template lent its looks and stayed asleep";
    // Constant speed: halfway in steps is halfway along; past the end it waits at the end.
    EXPECT_NEAR(ghost->poseAt(15).position.z, 2.5f, 1e-4f);
    EXPECT_NEAR(ghost->poseAt(7.5).position.z, 1.25f, 1e-4f);
    EXPECT_NEAR(ghost->poseAt(500).position.z, 5.0f, 1e-6f);
}

TEST_F(ReplayOnLevel, PlaybackLandsOnTheSnapshotsAndSeeks) {
    Autopilot::enabled = true;
    ReplayRecorder::enabled = true;
    startLevel1();
    g.frames(60 * 6);
    ReplayRecorder* rec = ReplayRecorder::instance.get();
    ASSERT_NE(rec, nullptr);
    ASSERT_TRUE(rec->active());
    Recording run = rec->recording();
    ASSERT_GT(run.snapshots.size(), 8u);
    EXPECT_GT(run.startStep, 0u) << "the START press is part of the run";
    VehicleController* car = PlayerCar::controller();
    ASSERT_NE(car, nullptr);
    Autopilot::enabled = false;
    g.frames(1);  // the autopilot lets go
    g.engine.destroy(rec->object());
    g.frames(1);

    ReplayDriver driver(run, *car, ReplayDriver::Mode::Follow);
    driver.seek(2.0);
    EXPECT_EQ(driver.target(), 120u);
    EXPECT_EQ(driver.step(), 120u);
    const CarSnapshot& at = run.snapshots[size_t(run.snapshotAtOrBefore(120))];
    Rigidbody::State now = car->body()->saveState();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(now.frame[i], at.frame[i]) << i;
    EXPECT_NEAR((car->transform().position() - at.position).length(), 0.0f, 1e-4f);
    // Driven on to the next snapshot, it is put back on it and counts the distance it was off.
    g.frames(30);
    EXPECT_EQ(driver.step(), 150u);
    g.frames(1);
    const CarSnapshot& next = run.snapshots[size_t(run.snapshotAtOrBefore(150))];
    EXPECT_EQ(next.step, 150u);
    EXPECT_LT(driver.worstDistance(), 1.0f);
    // Seeking back before the first snapshot's step is not possible; to 0 is.
    driver.seek(0);
    EXPECT_EQ(driver.step(), 0u);
}

}  // namespace
}  // namespace skid

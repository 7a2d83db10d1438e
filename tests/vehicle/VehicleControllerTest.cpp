/*
 * Drives simulated cars through the shared fixture and checks how they accelerate, steer, grip,
 * brake, dent and right themselves. A test spawns a car by its index in the table, sets the
 * controls through drive, reach or cruise, or through keys, steps time with run, and then reads
 * the car's state through vc and the marks it laid through marks. Tests that need several runs in
 * one body clear the engine and call SetUp again before spawning, so that no run inherits the
 * scene of the one before.
 */
#include <cmath>
#include <functional>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/GroundSurface.h"
#include "vehicle/DriveFixture.h"

namespace skid::test {
namespace {

class VehicleControllerTest : public DriveFixture {};

TEST_F(VehicleControllerTest, FullThrottleFromRestReachesEachCarsStatedSpeedIn5Seconds) {
    const auto& cars = CarTable::all();
    // The bounds below come from the table itself, so the fixed count is what notices a car added
    // or lost.
    ASSERT_EQ(cars.size(), 20u);
    for (int i = 0; i < int(cars.size()); ++i) {
        // The framework calls SetUp once per test, not once per car, so the loop empties the scene
        // and builds it afresh by hand.
        engine.clear();
        SetUp();
        spawn(i);
        drive(1);
        run(5);
        EXPECT_GE(vc->speed(), cars[size_t(i)].speedIn5sMin) << cars[size_t(i)].name;
        EXPECT_LE(vc->speed(), cars[size_t(i)].speedIn5sMax) << cars[size_t(i)].name;
        EXPECT_GT(vc->gear(), 1) << cars[size_t(i)].name << " changed up on the way";
    }
}

TEST_F(VehicleControllerTest, SteeringTurnsTheCarTheWayItShould) {
    for (float steer : {1.0f, -1.0f}) {
        engine.clear();
        SetUp();
        spawn(1);
        reach(30);
        cruise(30, 3.0f, steer * 0.5f);
        float side = vc->transform().position().x;
        // Multiplying by steer folds both directions into one check: a left turn ending at x = -5
        // gives -5 * -1 = 5, which passes the same bound as a right turn ending at +5.
        EXPECT_GT(side * steer, 3.0f) << "steer " << steer << ": right is +x";
        EXPECT_GT(heading() * steer, 20.0f) << "steer " << steer;
        for (int w = 0; w < 4; ++w) EXPECT_FALSE(vc->wheelSkidding(w)) << "a steady turn, not a slide";
    }
}

TEST_F(VehicleControllerTest, TheSteeringLockNarrowsWithSpeed) {
    spawn(1);
    // A light throttle for a full second lets the wheels turn all the way while the car is still
    // slow, so this reading stands for the widest lock.
    drive(0.3f, 1);
    run(1);
    float slow = vc->steerAngle();
    reach(130);
    drive(1, 1);
    run(0.3);
    float fast = vc->steerAngle();
    EXPECT_NEAR(slow, vc->params.maxSteer, 3.0f);
    EXPECT_LT(fast, slow * 0.5f);
    EXPECT_GT(fast, 0.0f);
}

TEST_F(VehicleControllerTest, TheHandbrakeAt60LaysSkidMarksAndASteadyRunLaysNone) {
    spawn(1);
    reach(60);
    cruise(60, 3);
    // The count is read after the run-up too, so zero covers the acceleration to 60 as well as the
    // steady stretch.
    EXPECT_EQ(marks->totalSections(), 0u) << "a straight run at constant speed";
    drive(0, 0, 0, true);
    run(1.5);
    EXPECT_GT(marks->totalSections(), 10u);
    EXPECT_TRUE(vc->speed() < 45) << "the locked wheels slow the car";
}

TEST_F(VehicleControllerTest, AFrozenCarStaysStillAndFallsOnceReleased) {
    spawn(2);
    // Hung 3 m up, a body still under ordinary gravity would reach the ground within the second,
    // so an unchanged height shows that the freeze holds.
    vc->transform().localPosition = {0, 3, 0};
    vc->Freeze();
    run(1);
    EXPECT_TRUE(vc->kinematic());
    EXPECT_NEAR(vc->transform().position().y, 3.0f, 1e-4f);
    drive(1);  // the engine cannot move a frozen car either
    run(1);
    EXPECT_NEAR(vc->transform().position().z, 0.0f, 1e-4f);
    drive(0);
    vc->Release();
    // In 0.4 s of free fall at 9.81 m/s² a body drops about 0.78 m and reaches 3.9 m/s, so a start
    // at 3 m passes both bounds with some room.
    run(0.4);
    EXPECT_LT(vc->transform().position().y, 2.5f);
    EXPECT_LT(vc->body()->velocity().y, -3.0f);
    run(2);
    EXPECT_EQ(vc->wheelsOnGround(), 4);
}

// A frozen car's wheels probe from exactly where they did the step before, so what the last
// step's rays hit must not stand in for this step's: the wheels name the ground there now.
// Two swaps, as the rays of one step may be recorded ahead of or behind the last step's.
TEST_F(VehicleControllerTest, AWheelNamesTheGroundUnderItNowWhenTheGroundIsSwappedUnderAStillCar) {
    spawn(0);
    vc->Freeze();
    run(0.1);
    SceneObject* old = engine.find("Ground");
    ASSERT_EQ(vc->wheelContact(0).ground, old);
    for (const char* name : {"Ground2", "Ground3"}) {
        SceneObject* now = engine.createObject(name);
        now->transform().localPosition = {0, -0.5f, 0};
        now->addComponent<BoxCollider>()->setSize({3000, 1, 3000});
        // The new ground is in place before the old one is switched off, and the old object stays
        // alive, so a stale contact shows up as a wrong pointer. The wheels get a single frame to
        // notice.
        old->getComponent<BoxCollider>()->setEnabled(false);
        run(1.0 / 60);
        for (int w = 0; w < 4; ++w) EXPECT_EQ(vc->wheelContact(w).ground, now) << name << ", wheel " << w;
        // Moving the pointer on makes the second pass switch off Ground2 and not the first ground
        // again.
        old = now;
    }
}

TEST_F(VehicleControllerTest, TheDriftPresetSlidesMeasurablyMoreThanTheSimulatorOne) {
    float slip[2] = {};
    const BehaviorType presets[2] = {BehaviorType::Simulator, BehaviorType::Drift};
    for (int p = 0; p < 2; ++p) {
        engine.clear();
        SetUp();
        VehicleSettings::behaviorType = presets[p];
        spawn(1);
        reach(70);
        drive(1, 1, 0, true);  // a flick of the handbrake into a full-lock turn
        run(0.4);
        float sum = 0;
        for (int f = 0; f < 180; ++f) {
            drive(1, 1);
            engine.frame(1.0 / 60);
            // The absolute value keeps swings to either side from cancelling: +20 and -20 degrees
            // average to 20, not 0. The sum covers 180 frames, which is 3 s.
            sum += std::fabs(vc->slipAngle());
        }
        slip[p] = sum / 180;
    }
    EXPECT_GT(slip[1], slip[0] * 1.6f) << "Simulator " << slip[0] << " deg, Drift " << slip[1] << " deg";
}

// A turn at the grip's limit: on grass (a tagged ground, or the unpaved part of a ground
// with a GroundSurface) the car runs wider than on the road, and a surface the table does
// not name grips like the road.
TEST_F(VehicleControllerTest, GrassGripsLessThanTheRoad) {
    ASSERT_LT(VehicleSettings::surfaceGrip("Grass"), 1.0f);
    EXPECT_EQ(VehicleSettings::surfaceGrip("Marble"), 1.0f);
    // Gives the straight-line distance covered in the same 2 s turn at the same target speed. The
    // callback changes the ground after SetUp has made it and before the car is spawned on it.
    auto turn = [this](const std::function<void(SceneObject&)>& ground) {
        engine.clear();
        SetUp();
        ground(*engine.find("Ground"));
        spawn(0);
        reach(70);
        Vec3 start = vc->transform().position();
        cruise(70, 2.0, 1);
        return (vc->transform().position() - start).length();  // wider turn: further away
    };
    float road = turn([](SceneObject&) {});
    float tagged = turn([](SceneObject& g) { g.tag = "Grass"; });
    float unpaved = turn([](SceneObject& g) {
        auto* s = g.addComponent<GroundSurface>();
        s->unpaved = "Grass";
        s->isPaved = [](Vec3 p) { return p.z < 10; };  // the run-up is paved, the turn is not
    });
    float paved = turn([](SceneObject& g) {
        auto* s = g.addComponent<GroundSurface>();
        s->unpaved = "Grass";
        // Calling every point paved must cancel the Grass name set above, so this run has to match
        // the plain road to within a centimetre.
        s->isPaved = [](Vec3) { return true; };
    });
    EXPECT_GT(tagged, road * 1.05f) << "road " << road << " m, grass " << tagged << " m";
    EXPECT_NEAR(unpaved, tagged, 0.5f);
    EXPECT_NEAR(paved, road, 0.01f);
}

TEST_F(VehicleControllerTest, TheBrakeStopsTheCarAndThenBacksItUp) {
    spawn(0);
    reach(60);
    drive(0, 0, 1);
    double t = 0;
    // The cap of 6 s keeps a car that never slows from hanging the test; t then fails the check
    // against 3 s.
    while (vc->forwardSpeed() > 0.5f && t < 6) {
        run(1.0 / 60);
        t += 1.0 / 60;
    }
    EXPECT_LT(t, 3.0) << "from 60 km/h";
    // The brake is still held from above, and with the car stopped it now means reverse.
    run(2);
    EXPECT_EQ(vc->gear(), -1);
    EXPECT_LT(vc->forwardSpeed(), -1.0f);
}

TEST_F(VehicleControllerTest, AHardHitDentsTheBodyAndARepairUndoesIt) {
    SceneObject* wall = engine.createObject("Wall");
    wall->transform().localPosition = {0, 1, 30};
    wall->addComponent<BoxCollider>()->setSize({20, 2, 1});
    spawn(1);
    // Table indices start at 0 and the names in the scene at 1, so spawn(1) makes Car02.
    auto* body = engine.find("Car02/Car_body")->getComponent<Renderer>();
    std::vector<Vec3> before;
    // The positions are copied out because the dent moves the vertices of this same mesh.
    for (const Vertex& v : body->mesh->vertices) before.push_back(v.position);
    uint64_t version = body->mesh->version;
    reach(55);
    run(2);
    EXPECT_GT(vc->damage(), 0.0f);
    EXPECT_GT(body->mesh->version, version);
    float moved = 0;
    for (size_t i = 0; i < before.size(); ++i)
        moved = std::max(moved, (body->mesh->vertices[i].position - before[i]).length());
    EXPECT_GT(moved, 0.02f);
    EXPECT_LE(moved, 0.19f);
    vc->Repair();
    EXPECT_EQ(vc->damage(), 0.0f);
    // The comparison is exact: a repair has to bring back the very positions, not press the dent
    // out roughly.
    for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(body->mesh->vertices[i].position, before[i]);
}

TEST_F(VehicleControllerTest, AnOverturnedCarIsRightedAfterThreeSecondsUnlessTheResetIsOff) {
    for (bool reset : {true, false}) {
        engine.clear();
        SetUp();
        spawn(0);
        vc->autoReset = reset;
        vc->transform().localPosition = {0, 1.5f, 0};
        vc->transform().localRotation = Quat::euler(0, 30, 180);
        // Two seconds is short of the three-second limit and the further 2.5 s passes it, so the
        // car is seen both before and after the reset.
        run(2);
        EXPECT_TRUE(vc->overturned());
        EXPECT_EQ(vc->resetTime > 0, reset) << "the reset timer counts only for the automatic reset";
        run(2.5);
        EXPECT_EQ(vc->overturned(), !reset) << (reset ? "righted" : "left on its roof");
        if (reset) {
            EXPECT_NEAR(heading(), 30.0f, 2.0f) << "the heading is kept";
        }
    }
}

TEST_F(VehicleControllerTest, TheKeyboardDrivesOnlyACarWithDriverControls) {
    spawn(3);
    vc->clearInputOverride();
    engine.input().keyDown("up");
    run(2);
    EXPECT_LT(std::fabs(vc->transform().position().z), 0.1f) << "driver controls off";
    // The up key has been held since before the switch, so the car must respond to a key already
    // down and not to a fresh press.
    vc->driverControls = true;
    run(2);
    EXPECT_GT(vc->speed(), 20.0f);
    engine.input().keyUp("up");
    engine.input().keyDown("d");
    engine.input().keyDown("w");
    run(1);
    EXPECT_GT(vc->steerAngle(), 5.0f) << "WASD steers too";
    engine.input().keyUp("d");
    engine.input().keyUp("w");
    engine.input().keyDown("space");
    run(1);
    EXPECT_GT(marks->totalSections(), 0u) << "space is the handbrake";
}

TEST_F(VehicleControllerTest, TheNewestCarIsTheInstanceAndTheActivePlayerVehicle) {
    VehicleController* first = spawn(0);
    VehicleController* second = spawn(1, {10, 0, 0});
    EXPECT_EQ(VehicleController::instance.get(), second);
    EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), second);
    engine.destroy(second->object());
    run(0.1);
    EXPECT_EQ(VehicleController::instance.get(), nullptr) << "a dead car leaves no dangling reference";
    // The registry does not fall back to the first car, although that one is still active.
    EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), nullptr);
    EXPECT_TRUE(first->isActiveAndEnabled());
}

}  // namespace
}  // namespace skid::test

/*
 * Runs a four-wheeled car in a live engine to check that its wheel colliders hold it up, drive it
 * and steer it, and that the shell takes the load once they are off. SetUp builds the ground and
 * car; each test runs frames to let the car settle, changes the wheels, then runs more frames
 * before reading the body's motion.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/Probe.h"

namespace skid {
namespace {

using test::frames;

// A 1000 kg box on four wheel colliders, as the traffic cars are built.
class WheelColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* g = engine.createObject("Ground");
        // The ground is 1 thick and centred at -0.5, so its top lies at y = 0 and the car's y
        // reads as height above it.
        g->transform().localPosition = {0, -0.5f, 0};
        g->addComponent<BoxCollider>()->setSize({400, 1, 400});
        car = engine.createObject("Car");
        car->transform().localPosition = {0, 1.0f, 0};
        body = car->addComponent<Rigidbody>();
        body->setMass(1000);
        SceneObject* shell = engine.createObject("Shell", car);
        shell->addComponent<BoxCollider>()->setSize({1.8f, 0.6f, 4});
        const Vec3 at[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            SceneObject* w = engine.createObject("Wheel" + std::to_string(i), car);
            w->transform().localPosition = at[i];
            wheels[i] = w->addComponent<WheelCollider>();
            wheels[i]->radius = 0.35f;
            wheels[i]->suspensionDistance = 0.3f;
        }
    }
    Engine engine;
    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};
};

TEST_F(WheelColliderTest, SpringsCarryTheBodyAndMotorTorqueDrivesItForward) {
    frames(engine, 120);
    for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded());
    float rest = car->transform().position().y;
    EXPECT_GT(rest, 0.5f) << "the shell stays clear of the ground";
    // Suspension travel plus radius is 0.3 + 0.35 = 0.65, so resting lower means the weight has
    // compressed the springs.
    EXPECT_LT(rest, 0.65f);

    for (WheelCollider* w : wheels) w->motorTorque = 300;
    frames(engine, 180);
    EXPECT_GT(body->velocity().z, 3.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.2f);
    EXPECT_GT(wheels[0]->rpm(), 50.0f);
}

TEST_F(WheelColliderTest, SteeredFrontWheelsTurnTheCarToTheRight) {
    frames(engine, 60);
    for (WheelCollider* w : wheels) w->motorTorque = 300;
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
    frames(engine, 150);
    EXPECT_GT(car->transform().position().x, 1.0f);
    float heading = car->transform().eulerAngles().y;
    EXPECT_GT(heading, 10.0f);
    // Together the bounds reject a left turn, whether its yaw reads as -20 or as 340.
    EXPECT_LT(heading, 180.0f);
}

TEST_F(WheelColliderTest, WheelsSwitchedOffLetTheBodySettleOnItsShell) {
    frames(engine, 60);
    for (WheelCollider* w : wheels) w->setEnabled(false);
    frames(engine, 120);
    // The shell is 0.6 high and centred on the car's origin, so lying on the ground leaves that
    // origin at 0.3.
    EXPECT_NEAR(car->transform().position().y, 0.3f, 0.05f);
    EXPECT_FALSE(wheels[0]->isGrounded());
}

}  // namespace
}  // namespace skid

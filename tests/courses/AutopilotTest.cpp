// The autopilot on small lots of its own: it backs out when a wall stops it, and it drives
// the gate that is shown, not one that is hidden.
#include <gtest/gtest.h>

#include "content/CarTable.h"
#include "courses/CourseFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace skid::test {
namespace {

class AutopilotTest : public ::testing::Test {
protected:
    // A flat lot with the first car on it at the origin, facing +z, named "Player".
    void SetUp() override {
        Engine& e = f.engine;
        SceneObject* ground = e.createObject("Ground");
        ground->transform().localPosition = {0, -1, 0};
        ground->addComponent<BoxCollider>()->setSize({400, 2, 400});
        car = e.scenes().instantiate(CarTable::all()[0].templatePath, {0, 0.6f, 0}, {});
        car->setName("Player");
        vc = car->getComponent<VehicleController>();
        Autopilot::enabled = true;
    }
    ~AutopilotTest() override { Autopilot::enabled = false; }

    SceneObject* gate(SceneObject* set, Vec3 at) {
        SceneObject* g = f.engine.createObject("Gate", set);
        g->transform().setPosition(at);
        g->tag = "checkpoints";
        auto* c = g->addComponent<BoxCollider>();
        c->setSize({10, 5, 2});
        c->setTrigger(true);
        return g;
    }
    void wall(Vec3 at, Vec3 size) {
        SceneObject* w = f.engine.createObject("Wall");
        w->transform().setPosition(at);
        w->addComponent<BoxCollider>()->setSize(size);
    }

    GameFixture f{false};
    SceneObject* car = nullptr;
    VehicleController* vc = nullptr;
};

TEST_F(AutopilotTest, AWallAheadMakesItBackOut) {
    wall({0, 1.5f, 9}, {30, 3, 1});
    SceneObject* set = f.engine.createObject("Course");
    gate(set, {0, 0, 40});
    Autopilot::ensure(f.engine);
    float backwards = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        f.frames(1);
        backwards = std::min(backwards, vc->forwardSpeed());
    }
    ASSERT_TRUE(Autopilot::instance);
    EXPECT_GE(Autopilot::instance->recoveries(), 1);
    EXPECT_LT(backwards, -0.5f) << "it never reversed";
}

TEST_F(AutopilotTest, DrivesTheShownGateAndStopsWhenNoneIsShown) {
    SceneObject* set = f.engine.createObject("Course");
    SceneObject* right = gate(set, {40, 0, 40});
    SceneObject* left = gate(set, {-40, 0, 40});
    right->setActive(false);  // only the left one is the next to pass
    Autopilot::ensure(f.engine);
    f.seconds(5);
    EXPECT_EQ(Autopilot::instance->nextGate(), 1);
    EXPECT_LT(car->transform().position().x, -5) << "it went for the hidden gate";
    left->setActive(false);
    f.seconds(6);
    EXPECT_LT(vc->speed(), 2) << "nothing shown, yet it kept driving";
}

}  // namespace
}  // namespace skid::test

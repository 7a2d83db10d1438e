// The traffic driver on a small fixture: a flat ground, a square route of five waypoints and
// one spawner. Routes driven in child order and in reverse (the last waypoint of the list is
// never aimed at again), the start ray choosing the first target, the speed ceiling's drag,
// no driving while the game is slowed, and the template draw.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/CreateAIplayers.h"
#include "gameplay/MovingAICar.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "scenes/GameplayTraffic.h"

namespace skid {
namespace {

struct TrafficFixture : ::testing::Test {
    Engine e;
    SceneObject* route = nullptr;
    CreateAIplayers* spawner = nullptr;

    // Five waypoints round a 60 m square (the fifth back at the first corner), a car on the
    // first leg facing along it.
    void build(bool reverse, bool rayTargets = false) {
        scenes::registerTrafficTemplates(e.scenes());
        Engine::Batch batch(e);
        SceneObject* g = e.createObject("Ground");
        g->transform().localPosition = {0, -0.5f, 0};
        g->addComponent<BoxCollider>()->setSize({600, 1, 600});
        route = e.createObject("Route");
        const Vec3 at[5] = {{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}, {0, 0, 60}};
        for (int i = 0; i < 5; ++i) {
            SceneObject* w = e.createObject("W" + std::to_string(i), route);
            w->tag = "Waypoint";
            w->transform().localPosition = at[i];
            if (rayTargets) {
                w->transform().localPosition.y = 1;
                auto* box = w->addComponent<BoxCollider>();
                box->setSize({3, 3, 3});
                box->setTrigger(true);
            }
        }
        spawner = e.createObject("Spawner")->addComponent<CreateAIplayers>();
        SceneObject* sp = e.createObject("Spawn0", spawner->object());
        // Driving forward the car starts at the last corner heading north; reversed, at the
        // first corner heading south.
        sp->transform().localPosition = reverse ? Vec3{-2, 0.3f, 30} : Vec3{0, 0.3f, 20};
        sp->transform().setLocalEulerAngles({0, reverse ? 180.0f : 0.0f, 0});
        spawner->Allvehicles = {sp};
        spawner->Waypointscontainers = {route};
        spawner->Istwoway = reverse;
    }
    MovingAICar* car() {
        return spawner->Allmovingvehilces.empty() ? nullptr : spawner->Allmovingvehilces[0].get();
    }
    void seconds(double s) {
        for (long i = 0, n = long(s * 60); i < n; ++i) e.frame(1.0 / 60);
    }
};

TEST(CreateAIplayersDraw, EveryTemplateNumberFromOneToElevenIsDrawnAndNoOther) {
    std::mt19937 random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(CreateAIplayers::drawTemplate(random));
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 11);
}

struct OrderCase {
    bool reverse;
    std::vector<int> children;  // targets in order, as child indices
};

class RouteOrder : public TrafficFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RouteOrder, TheCarAimsAtTheWaypointsInItsOrderAndSkipsTheLastOfTheList) {
    build(GetParam().reverse);
    seconds(0.1);
    MovingAICar* c = car();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->Started) << "parked for 2 s";
    std::vector<int> targets;
    for (int f = 0; f < 120 * 60 && targets.size() < GetParam().children.size(); ++f) {
        e.frame(1.0 / 60);
        int t = c->targetChild();
        if (c->Started && (targets.empty() || targets.back() != t)) targets.push_back(t);
    }
    EXPECT_EQ(targets, GetParam().children);
    EXPECT_EQ(c->passedOutOfOrder, 0);
}

INSTANTIATE_TEST_SUITE_P(Traffic, RouteOrder,
                         ::testing::Values(OrderCase{false, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
                                           OrderCase{true, {4, 3, 2, 1, 4, 3, 2, 1, 4}}));

TEST_F(TrafficFixture, TheStartRayPicksTheWaypointItHitsInTheCarsOwnList) {
    for (bool reverse : {false, true}) {
        e.clear();
        build(reverse, true);
        // The car looks straight at the fourth child (0, 1, 0) from 20 m north of it.
        SceneObject* sp = spawner->Allvehicles[0].get();
        sp->transform().localPosition = {0, 0.3f, 20};
        sp->transform().setLocalEulerAngles({0, 180, 0});
        seconds(2.2);
        ASSERT_NE(car(), nullptr);
        EXPECT_EQ(car()->targetChild(), 3) << (reverse ? "reversed" : "in order");
        EXPECT_EQ(car()->currentWaypoint, reverse ? 1 : 3);
    }
}

TEST_F(TrafficFixture, AboveTheCeilingDragGrowsEachFrameAndNothingDrivesWhileTheGameIsSlowed) {
    build(false);
    seconds(3);
    MovingAICar* c = car();
    ASSERT_NE(c, nullptr);
    Rigidbody* rb = c->Myrigidbody.get();
    ASSERT_NE(rb, nullptr);
    rb->setVelocity(c->transform().forward() * 31.0f);
    float before = rb->drag;
    e.frame(1.0 / 60);
    EXPECT_NEAR(rb->drag, before + 1, 1e-4f);
    seconds(1);
    EXPECT_LT(rb->velocity().length(), 30.0f);
    EXPECT_LT(rb->drag, 0.31f) << "back to speed / 100 below the ceiling";

    e.setTimeScale(0.5);
    auto* fl = c->FrontLeftWheel.get();
    fl->steerAngle = 5;
    fl->motorTorque = 0;
    e.frame(1.0 / 60);
    EXPECT_EQ(fl->steerAngle, 5.0f);
    EXPECT_EQ(fl->motorTorque, 0.0f);
}

}  // namespace
}  // namespace skid

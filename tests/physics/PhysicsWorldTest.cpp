/*
 * Checks the physics world through scene objects: trigger and collision calls, ray casts, layers,
 * body types and how objects and bodies follow each other. A test builds a small scene from
 * ground() and box(), runs frames of 1/60 s and reads the positions, the casts or the calls
 * written down by a ContactRecorder. Whether an object is scenery, a trigger or a moving body
 * depends on its components: a collider alone stands still, setTrigger makes it report without
 * blocking, and a Rigidbody makes it move unless it is kinematic. Distances and times are picked
 * so that the outcome can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "physics/ContactRecorder.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "support/Probe.h"

namespace skid {
namespace {

using test::ContactRecorder;
using test::frames;

class PhysicsWorldTest : public ::testing::Test {
protected:
    // A 100 x 1 x 100 slab whose top is at y = 0.
    SceneObject* ground(int layer = 0) {
        SceneObject* g = engine.createObject("Ground");
        g->layer = layer;
        g->transform().localPosition = {0, -0.5f, 0};
        g->addComponent<BoxCollider>()->setSize({100, 1, 100});
        return g;
    }
    // Gives a falling body by default; with body set to false the box is scenery, or a trigger
    // once setTrigger is called on it.
    SceneObject* box(const std::string& name, Vec3 at, Vec3 size = Vec3::one(), bool body = true) {
        SceneObject* o = engine.createObject(name);
        o->transform().localPosition = at;
        o->addComponent<BoxCollider>()->setSize(size);
        if (body) o->addComponent<Rigidbody>();
        return o;
    }
    PhysicsWorld& world() { return PhysicsWorld::of(engine); }
    Engine engine;
};

TEST_F(PhysicsWorldTest, TriggerEnterStayAndExitArriveInOrderOnBothObjects) {
    SceneObject* gate = box("Gate", {0, 0, 0}, {2, 2, 2}, false);
    gate->getComponent<BoxCollider>()->setTrigger(true);
    auto* gateLog = gate->addComponent<ContactRecorder>();
    SceneObject* mover = box("Mover", {10, 0, 0});
    // Kinematic, so gravity leaves it alone and it is only where the test puts it.
    mover->getComponent<Rigidbody>()->setKinematic(true);
    auto* moverLog = mover->addComponent<ContactRecorder>();

    frames(engine, 2);
    mover->transform().localPosition = {0, 0, 0};
    frames(engine, 3);  // in for three steps: enter, then two stays
    mover->transform().localPosition = {10, 0, 0};
    frames(engine, 2);

    // The recorder folds stays in a row into one line, so the number of them is checked apart,
    // through its stays field.
    EXPECT_EQ(gateLog->calls, (std::vector<std::string>{"enter Mover", "stay Mover", "exit Mover"}));
    EXPECT_EQ(gateLog->stays, 2);
    EXPECT_EQ(moverLog->calls, (std::vector<std::string>{"enter Gate", "stay Gate", "exit Gate"}));
}

TEST_F(PhysicsWorldTest, ABodyFallingThroughATriggerEntersStaysAndLeavesOnce) {
    SceneObject* slab = box("Slab", {0, 5, 0}, {4, 1, 4}, false);
    slab->getComponent<BoxCollider>()->setTrigger(true);
    auto* log = slab->addComponent<ContactRecorder>();
    box("Ball", {0, 8, 0}, {0.5f, 0.5f, 0.5f});
    // Two seconds are ample: the slab spans y 4.5 to 5.5, and with no ground below it the ball
    // falls right through and out.
    frames(engine, 120);
    // Exactly three lines also rule out a second entry, which would have added more.
    ASSERT_EQ(log->calls.size(), 3u);
    EXPECT_EQ(log->calls[0], "enter Ball");
    EXPECT_EQ(log->calls[1], "stay Ball");
    EXPECT_EQ(log->calls[2], "exit Ball");
}

// The zone reaches from y -2 to 2 and so overlaps the ground, but neither has a body, and such a
// pair makes no calls.
TEST_F(PhysicsWorldTest, StaticSceneryAndStaticTriggersDoNotTalkToEachOther) {
    ground();
    SceneObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4}, false);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* log = zone->addComponent<ContactRecorder>();
    frames(engine, 5);
    EXPECT_TRUE(log->calls.empty());
}

// The step leaves the bounds of scenery and triggers alone: moving their objects must move them.
TEST_F(PhysicsWorldTest, SceneryAndATriggerMovedByGameCodeAreMetAtTheirNewPlace) {
    SceneObject* g = ground();
    SceneObject* zone = box("Zone", {0, 3, 0}, {4, 1, 4}, false);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* log = zone->addComponent<ContactRecorder>();
    // These frames run before the move, so the world has already taken in the old places and has
    // to replace them.
    frames(engine, 3);
    g->transform().localPosition = {500, -0.5f, 0};
    zone->transform().localPosition = {500, 3, 0};
    frames(engine, 3);

    RaycastHit hit;
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, -1, 0}, hit, 20)) << "nothing is left at the old place";
    // Triggers are left out of this cast; otherwise the zone, now at y 3, would be met before the
    // ground.
    ASSERT_TRUE(
        world().raycast({500, 10, 0}, {0, -1, 0}, hit, 20, PhysicsWorld::kDefaultRaycastLayers, false));
    EXPECT_EQ(hit.object->name(), "Ground");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    SceneObject* ball = engine.createObject("Ball");
    ball->transform().localPosition = {500, 6, 0};
    ball->addComponent<SphereCollider>()->setRadius(0.5f);
    ball->addComponent<Rigidbody>();
    // The drop of 5.5 m takes a little over a second; the rest of the 2.5 s lets the ball settle
    // with its centre one radius, 0.5, above the ground.
    frames(engine, 150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "it lands on the moved ground";
    ASSERT_FALSE(log->calls.empty());
    EXPECT_EQ(log->calls[0], "enter Ball") << "on its way through the moved trigger";
}

TEST_F(PhysicsWorldTest, ACollisionEntersOnceOnBothSidesWithTheOthersObject) {
    SceneObject* g = ground();
    g->tag = "Obstacle";
    auto* groundLog = g->addComponent<ContactRecorder>();
    SceneObject* ball = engine.createObject("Ball");
    ball->transform().localPosition = {0, 2, 0};
    ball->addComponent<SphereCollider>()->setRadius(0.5f);
    ball->addComponent<Rigidbody>();
    auto* ballLog = ball->addComponent<ContactRecorder>();
    frames(engine, 120);
    // The ball lies on the ground for the rest of the two seconds, and that lasting contact must
    // not be reported as new hits.
    EXPECT_EQ(ballLog->calls, (std::vector<std::string>{"hit Ground"}));
    EXPECT_EQ(groundLog->calls, (std::vector<std::string>{"hit Ball"}));
    EXPECT_EQ(ballLog->lastCollision.object->tag, "Obstacle");
    EXPECT_GT(ballLog->lastCollision.normal.y, 0.9f) << "the normal points towards the receiver";
    EXPECT_GT(ballLog->lastCollision.impulse, 0.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, RayCastsHonourTheLayerMaskTriggersAndTheIgnoredBody) {
    // The objects are stacked along one ray that comes down from y 10: Shy, Mist, Crate, then the
    // ground. No frame runs before the casts, so new colliders must be found without a step.
    ground();
    SceneObject* crate = box("Crate", {0, 2, 0}, Vec3::one(), false);
    crate->layer = 8;
    SceneObject* mist = box("Mist", {0, 4, 0}, Vec3::one(), false);
    mist->getComponent<BoxCollider>()->setTrigger(true);
    SceneObject* shy = box("Shy", {0, 6, 0}, Vec3::one(), false);
    shy->layer = int(PhysicsWorld::kIgnoreRaycastLayer);

    // Each row names the first object left once the mask and the trigger flag have taken out
    // others. "Without layer 8" skips Shy (not in the default layers), Mist (a trigger) and Crate
    // (layer 8), and so reaches the ground.
    struct Case {
        const char* name;
        uint32_t mask;
        bool triggers;
        const char* want;
    } cases[] = {
        {"default layers", PhysicsWorld::kDefaultRaycastLayers, true, "Mist"},
        {"no triggers", PhysicsWorld::kDefaultRaycastLayers, false, "Crate"},
        {"without layer 8", PhysicsWorld::kDefaultRaycastLayers & ~(1u << 8), false, "Ground"},
        {"only layer 2", 1u << PhysicsWorld::kIgnoreRaycastLayer, true, "Shy"},
        {"nothing", 0, true, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = world().raycast({0, 10, 0}, {0, -1, 0}, hit, 20, c.mask, c.triggers);
        EXPECT_EQ(got ? hit.object->name() : std::string(), c.want) << c.name;
    }
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, hit, 20, 1u << 8, true));
    // The crate's top is at 2 + 0.5 = 2.5, which is 7.5 below the start; the last cast, at 7.4,
    // ends just above it.
    EXPECT_NEAR(hit.distance, 7.5f, 0.01f);
    EXPECT_NEAR(hit.point.y, 2.5f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, -1, 0}, hit, 7.4f, 1u << 8, true)) << "too short";
}

TEST_F(PhysicsWorldTest, RaysFindTheTopOfAVeryLargeGroundBoxExactly) {
    SceneObject* g = box("World", {0, -0.5f, 0}, {4000, 1, 4000}, false);
    (void)g;
    // The top of the box is at y 0, so the distance must equal the height of the start. Two of the
    // starts lie far from the middle, where a loss of precision would show.
    for (Vec3 from : {Vec3{0, 1, 0}, Vec3{1200, 0.7f, -900}, Vec3{-1900, 3, 1900}}) {
        RaycastHit hit;
        ASSERT_TRUE(world().raycast(from, {0, -1, 0}, hit, 5)) << from.x;
        EXPECT_NEAR(hit.distance, from.y, 1e-3f) << from.x;
    }
}

TEST_F(PhysicsWorldTest, ARayStartingInsideAColliderDoesNotHitIt) {
    ground();
    SceneObject* car = box("Car", {0, 1, 0}, {2, 1, 4});
    frames(engine, 1);
    RaycastHit hit;
    // The ray starts at the middle of the car's own box and still has to go on to the ground.
    ASSERT_TRUE(world().raycast(car->transform().position(), {0, -1, 0}, hit, 5));
    EXPECT_EQ(hit.object->name(), "Ground");
    // This ray starts above the car and would hit its roof, so it is the ignored body passed as
    // the last argument that lets it through.
    ASSERT_TRUE(world().raycast({0, 5, 0}, {0, -1, 0}, hit, 10, PhysicsWorld::kAllLayers, true,
                                car->getComponent<Rigidbody>()));
    EXPECT_EQ(hit.object->name(), "Ground") << "the ignored body is passed through";
}

TEST_F(PhysicsWorldTest, AFrozenBodyStaysWhereItIsAndFallsOnceReleased) {
    ground();
    SceneObject* crate = box("Crate", {0, 5, 0});
    auto* rb = crate->getComponent<Rigidbody>();
    rb->setKinematic(true);
    frames(engine, 60);
    // Compared exactly: a frozen body may not drift even by a rounding.
    EXPECT_EQ(crate->transform().position(), Vec3(0, 5, 0));
    rb->setKinematic(false);
    frames(engine, 30);  // 0.5 s of free fall: about 1.2 m
    // Half of 9.81 times 0.25 is about 1.23 m, which puts the crate near y 3.77; the tolerance
    // leaves room for the fall being worked out in steps.
    EXPECT_NEAR(crate->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(rb->velocity().y, -4.0f);
}

TEST_F(PhysicsWorldTest, NothingMovesAtTimeScaleZero) {
    SceneObject* crate = box("Crate", {0, 5, 0});
    engine.setTimeScale(0);
    frames(engine, 30);
    EXPECT_EQ(world().stepCount(), 0u);
    EXPECT_EQ(crate->transform().position(), Vec3(0, 5, 0));
    engine.setTimeScale(1);
    frames(engine, 30);
    // Exactly one step for each of the 30 frames at normal speed, so the time that passed at scale
    // zero is not made up afterwards.
    EXPECT_EQ(world().stepCount(), 30u);
    EXPECT_LT(crate->transform().position().y, 4.0f);
}

TEST_F(PhysicsWorldTest, IgnoredLayersPassThroughEachOtherAndCollideAgainWhenAllowed) {
    ground();
    SceneObject* low = box("Low", {0, 0.5f, 0}, {2, 1, 2});
    low->layer = 8;
    SceneObject* high = box("High", {0, 3, 0});
    high->layer = 13;
    world().ignoreLayerCollision(8, 13);
    frames(engine, 90);
    // High now rests on the ground inside Low, with its centre at half its height.
    EXPECT_NEAR(high->transform().position().y, 0.5f, 0.05f) << "fell through onto the ground";
    // No frame runs between allowing the pair again and lifting High out, so the two are not
    // stepped while they overlap.
    world().ignoreLayerCollision(8, 13, false);
    high->transform().localPosition = {0, 3, 0};
    frames(engine, 90);
    // The top of Low is at y 1, and half of High's height on top of that makes 1.5.
    EXPECT_NEAR(high->transform().position().y, 1.5f, 0.05f) << "now lands on the low box";
}

TEST_F(PhysicsWorldTest, MovingABodysObjectTeleportsItAndKeepsItsChildCollidersOnBoard) {
    ground();
    SceneObject* car = engine.createObject("Car");
    car->transform().localPosition = {0, 1, 0};
    auto* rb = car->addComponent<Rigidbody>();
    // The collider sits on a child while the body is on the car, so the shape has to be attached
    // to the body of the parent, offset by the child's place.
    SceneObject* shell = engine.createObject("Shell", car);
    shell->transform().localPosition = {0, 0.5f, 1};
    shell->addComponent<BoxCollider>()->setSize({2, 1, 2});
    frames(engine, 60);
    EXPECT_EQ(rb->colliderCount(), 1);
    EXPECT_NEAR(rb->centerOfMass().z, 1.0f, 1e-4f) << "the middle of its colliders";
    // The shell's middle is 0.5 above the car's origin and it is 1 high, so its underside is level
    // with the origin and the car comes to rest at y 0.
    EXPECT_NEAR(car->transform().position().y, -0.0f, 0.05f);

    // Set on the object, not on the body; the next step has to take the new place over instead of
    // writing the old one back.
    car->transform().localPosition = {20, 3, 0};
    frames(engine, 1);
    EXPECT_NEAR(car->transform().position().x, 20, 0.01f);
    RaycastHit hit;
    // Cast at z 1 because the shell sits 1 ahead of the car. The hit names the child as the object
    // but the car's body as the rigidbody.
    ASSERT_TRUE(world().raycast({20, 10, 1}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.object->name(), "Shell");
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(PhysicsWorldTest, ACallbackMayDestroyWhatItTouchesOrSwitchOffItsOwnTrigger) {
    // Destroys what enters from inside the callback, and on request switches off its own trigger
    // too, while the world is still handing out the contacts of that step.
    struct Crusher : ComponentOf<Crusher> {
        static constexpr const char* typeName() { return "Crusher"; }
        bool closeAfterFirst = false;
        void onTriggerEnter(Collider& other) override {
            engine().destroy(other.object());
            if (closeAfterFirst) object()->getComponent<BoxCollider>()->setEnabled(false);
        }
    };
    for (bool close : {false, true}) {
        engine.clear();
        SceneObject* pit = box("Pit", {0, 0, 0}, {6, 2, 6}, false);
        pit->getComponent<BoxCollider>()->setTrigger(true);
        pit->addComponent<Crusher>()->closeAfterFirst = close;
        // Added after the Crusher on the same object, and it reads the name of what entered, so an
        // object destroyed in a callback must stay readable for the other listeners of that
        // contact.
        auto* log = pit->addComponent<ContactRecorder>();
        // A and B both start inside the pit, so both enter in the same step.
        box("A", {0, 0, 0});
        box("B", {1, 0, 0});
        frames(engine, 3);
        EXPECT_EQ(log->calls.size(), close ? 1u : 2u)
            << (close ? "the closed trigger hears no more" : "both");
        // Which of the two is met first is not laid down, so only the number left is checked: one
        // with the closed trigger, none otherwise.
        EXPECT_EQ(engine.findAll("A").size() + engine.findAll("B").size(), close ? 1u : 0u);
    }
}

TEST_F(PhysicsWorldTest, EachColliderKindIsWhereItsShapeSays) {
    SceneObject* ball = engine.createObject("Ball");
    ball->transform().localPosition = {0, 0, 0};
    ball->addComponent<SphereCollider>()->setRadius(1);
    SceneObject* pill = engine.createObject("Pill");
    pill->transform().localPosition = {10, 0, 0};
    auto* capsule = pill->addComponent<CapsuleCollider>();
    capsule->setRadius(0.5f);
    // The height takes in the round ends; were it only the straight part, the top would be at 2.5
    // and not at 2.
    capsule->setHeight(4);  // along y: the top is 2 above the middle
    SceneObject* slab = engine.createObject("Slab");
    slab->transform().localPosition = {20, 0, 0};
    slab->transform().localScale = {4, 1, 4};
    slab->addComponent<Renderer>()->mesh = Mesh::plane();
    // No mesh is set on the collider, so its shape has to come from the renderer on the same
    // object.
    slab->addComponent<MeshCollider>();
    SceneObject* scaled = box("Scaled", {30, 0, 0}, {1, 1, 1}, false);
    scaled->transform().localScale = {1, 3, 1};
    // The scale of 3 applies to the centre and the size alike: 0.5 becomes 1.5, half the height
    // becomes 1.5, and the top is at 3.
    scaled->getComponent<BoxCollider>()->setCenter({0, 0.5f, 0});  // in the object's units, scaled too
    struct Case {
        const char* name;
        float x, top;
    } cases[] = {{"Ball", 0, 1}, {"Pill", 10, 2}, {"Slab", 20, 0}, {"Scaled", 30, 3}};
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(world().raycast({c.x, 10, 0}, {0, -1, 0}, hit, 20)) << c.name;
        EXPECT_EQ(hit.object->name(), c.name);
        EXPECT_NEAR(hit.point.y, c.top, 0.02f) << c.name;
    }
}

// A mesh's shape made ahead (as a scene build does) is the one the world takes up; one made
// at another scale, or before the mesh changed, is not.
TEST_F(PhysicsWorldTest, AMeshShapeMadeAheadCollidesAsOneMadeWhenNeeded) {
    struct Case {
        const char* name;
        float x, scaleBefore, scaleAfter;
        bool newMesh;
        float top;
    } cases[] = {
        {"Same", 0, 1, 1, false, 0}, {"Rescaled", 10, 1, 3, false, 0}, {"Remeshed", 20, 1, 1, true, 0.5f}};
    for (const Case& c : cases) {
        SceneObject* slab = engine.createObject(c.name);
        slab->transform().localPosition = {c.x, 0, 0};
        slab->transform().localScale = {c.scaleBefore, 1, c.scaleBefore};
        auto* mc = slab->addComponent<MeshCollider>();
        mc->setMesh(Mesh::plane());
        // Made here on purpose before the scale or the mesh changes, so that for two of the three
        // rows the prepared shape is out of date when the world needs one.
        mc->prepare();
        slab->transform().localScale = {c.scaleAfter, 1, c.scaleAfter};
        if (c.newMesh) mc->setMesh(Mesh::box());
    }
    frames(engine, 1);
    for (const Case& c : cases) {
        // The second ray, 1.2 off the middle, tells the scales apart: a plane scaled by 3 reaches
        // 1.5 and is hit, while a leftover shape at scale 1 would end at 0.5 and be missed.
        for (float dx : {0.0f, 1.2f}) {
            RaycastHit hit;
            bool wide = c.scaleAfter > 1 || dx == 0;  // the unit plane and box end 0.5 from the middle
            EXPECT_EQ(world().raycast({c.x + dx, 10, 0}, {0, -1, 0}, hit, 20), wide)
                << c.name << " at " << dx;
            if (wide) {
                EXPECT_NEAR(hit.point.y, c.top, 0.02f) << c.name;
            }
        }
    }
}

TEST_F(PhysicsWorldTest, RemovingABodyLeavesItsCollidersAsSceneryAndANewBodyTakesThemUp) {
    ground();
    SceneObject* crate = box("Crate", {0, 3, 0});
    frames(engine, 2);
    // Only the body is destroyed; the object and its collider stay and must go on being found by
    // rays.
    engine.destroy(crate->getComponent<Rigidbody>());
    // In one second a crate that still had a body would fall almost 5 m or land, so staying above
    // 2.9 shows that it is held.
    frames(engine, 60);
    EXPECT_GT(crate->transform().position().y, 2.9f) << "a collider without a body stays put";
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.object->name(), "Crate");
    EXPECT_EQ(hit.rigidbody, nullptr);
    auto* rb = crate->addComponent<Rigidbody>();
    rb->setMass(5);
    frames(engine, 90);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "and falls with a body again";
    // One, not two: the collider must not be attached again on top of its earlier use.
    EXPECT_EQ(rb->colliderCount(), 1);
}

// A body under a turned (and moved) parent must move only as Bullet moves it: the pose it
// reads back from its object is a rounding off what it wrote there, which must not count as
// game code moving it (that would put it back on its drawn, interpolated pose every step).
TEST_F(PhysicsWorldTest, ABodyUnderATurnedParentGlidesOnWithoutSnappingBack) {
    struct Case {
        Vec3 parentEuler;
        bool interpolate;
    };
    // Turns whose read-back fell short of the old test (52, 65, 91 and 130 degrees did), one
    // tilted on every axis, and each without interpolation too.
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{0, 52, 0}, true}, Case{{0, 65, 0}, true},
                          Case{{0, 91, 0}, true}, Case{{0, 130, 0}, true}, Case{{12, 200, -7}, true},
                          Case{{0, 52, 0}, false}, Case{{12, 200, -7}, false}}) {
        // Each case gets an engine of its own, so no body or step count carries over from the case
        // before.
        Engine e;
        SceneObject* root = e.createObject("Root");
        root->transform().localPosition = {130, 2, -75};
        root->transform().setLocalEulerAngles(c.parentEuler);
        SceneObject* crate = e.createObject("Crate", root);
        crate->transform().localPosition = {4, 1, -3};
        crate->addComponent<BoxCollider>();
        auto* rb = crate->addComponent<Rigidbody>();
        // Without gravity and angular drag the crate keeps the motion given to it below, so its
        // place after 60 frames can be worked out exactly.
        rb->setUseGravity(false);
        rb->angularDrag = 0;
        rb->interpolate = c.interpolate;
        frames(e, 1);
        Vec3 start = crate->transform().position();
        rb->setVelocity({3, 0, 1});
        rb->setAngularVelocity({0, 0.5f, 0});
        frames(e, 60);
        // One second at (3, 0, 1) moves it by just that; with interpolation it is drawn one step
        // behind, at 59/60 of the way, or 2.95 along x.
        Vec3 expected = start + Vec3{3, 0, 1} * (c.interpolate ? 59.0f / 60 : 1.0f);  // drawn a step late
        SCOPED_TRACE(testing::Message() << "parent " << c.parentEuler.x << " " << c.parentEuler.y << " "
                                        << c.parentEuler.z << (c.interpolate ? ", interpolated" : ""));
        // One step covers about 0.05 m, so being put back by even a single step would go past the
        // tolerance of 0.01.
        EXPECT_NEAR((crate->transform().position() - expected).length(), 0, 0.01f);
        EXPECT_NEAR(rb->velocity().x, 3, 1e-3f);
    }
}

TEST_F(PhysicsWorldTest, AKinematicTurntableCarriesWhatStandsOnIt) {
    SceneObject* stand = box("Stand", {0, 0.25f, 0}, {8, 0.5f, 8});
    stand->getComponent<Rigidbody>()->setKinematic(true);
    SceneObject* crate = box("Crate", {2.5f, 1.0f, 0});
    // The crate starts with its underside level with the stand's top at y 0.5; half a second lets
    // the contact settle before the turning begins.
    frames(engine, 30);
    for (int i = 0; i < 120; ++i) {
        // The object is turned, not the body, so the world has to work out the stand's motion from
        // its change of pose for the crate to be dragged along.
        stand->transform().rotate({0, -0.5f, 0});  // per frame, as the garage turns its stand
        engine.frame(1.0 / 60);
    }
    Vec3 p = crate->transform().position();
    float angle = std::atan2(p.z, p.x) * 57.29578f;
    // 120 frames of 0.5 degrees make 60. A negative turn about y carries the x axis towards z,
    // hence the positive angle here.
    EXPECT_NEAR(angle, 60.0f, 6.0f) << "turned with the stand";
    // The crate must also keep its distance of 2.5 from the middle, so sliding outwards fails even
    // if the angle is right.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 2.5f, 0.2f);
}

}  // namespace
}  // namespace skid

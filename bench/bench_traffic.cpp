// Traffic mode headless: a whole frame of the gameplay scene (one physics step) with all its
// traffic cars driving and the player's car under way, against bare Bullet stepping the same
// bodies: the same static world shapes, every dynamic body with its own shape and mass, and
// a suspension ray for each wheel of a car (none for the boxes and cones) with spring, drive
// and side grip applied by hand. The ratio of the
// two is what our layer and the game's logic cost on top of the physics.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "TrafficGame.h"
#include "gameplay/MovingAICar.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace skid;
using bench::TrafficGame;
constexpr float kDt = 1.0f / 60.0f;

void BM_TrafficModeFrame(benchmark::State& state) {
    TrafficGame game;
    for (auto _ : state) game.engine.frame(kDt);
    state.counters["cars"] = double(game.engine.findComponents<MovingAICar>().size());
    // One ray a step for each wheel that is switched on, four for the player's car.
    int rays = 4 * int(game.engine.findComponents<VehicleController>().size());
    for (WheelCollider* w : game.engine.findComponents<WheelCollider>())
        if (w->enabled() && w->radius > 0 && w->object()->activeInHierarchy()) ++rays;
    state.counters["rays"] = rays;
    int dynamic = 0;
    for (Rigidbody* rb : game.engine.findComponents<Rigidbody>())
        dynamic += !rb->isKinematic() && rb->inWorld();
    state.counters["dynamic"] = dynamic;
    state.counters["bodies"] = double(PhysicsWorld::of(game.engine).native().getNumCollisionObjects());
}

// Bare Bullet: the static collision objects of the same scene (sharing their shapes), a new
// body for every car with the same shape, mass and pose, and the wheels done by hand.
struct BareCar {
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    int rays = 0;         // 4 on a car, none on a box
    btVector3 wheels[4];  // tops of the suspension, body frame
    float radius = 0.35f, travel = 0.3f, spring = 35000, damper = 4000, drive = 200;
    float compression[4] = {};
};

// The twin's measured step, apart from its warm-up steps, so that an instruction count per
// call covers the same settled frames as ours.
template <typename Step>
__attribute__((noinline)) void measuredStep(Step& step) {
    step();
}

struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
    NotSelf(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), self(s) {}
    const btCollisionObject* self;
    bool needsCollision(btBroadphaseProxy* p) const override {
        return p->m_clientObject != self && ClosestRayResultCallback::needsCollision(p);
    }
};

void BM_BareBulletTraffic(benchmark::State& state) {
    TrafficGame game;  // the source of the shapes, kept alive while they are used
    btDiscreteDynamicsWorld& source = PhysicsWorld::of(game.engine).native();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);

    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<BareCar> cars;
    std::vector<Rigidbody*> bodies;
    for (Rigidbody* rb : game.engine.findComponents<Rigidbody>()) bodies.push_back(rb);
    for (int i = 0; i < source.getNumCollisionObjects(); ++i) {
        btCollisionObject* o = source.getCollisionObjectArray()[i];
        // Moving bodies are made anew below; static and kinematic ones are copied as they stand.
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject())
            continue;
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(o->getCollisionShape());
        copy->setWorldTransform(o->getWorldTransform());
        copy->setCollisionFlags(o->getCollisionFlags());  // triggers stay triggers
        world.addCollisionObject(copy.get());
        statics.push_back(std::move(copy));
    }
    cars.reserve(bodies.size());
    for (Rigidbody* rb : bodies) {
        if (rb->isKinematic() || !rb->inWorld()) continue;
        btRigidBody& src = rb->native();
        BareCar c;
        btVector3 inertia(0, 0, 0);
        src.getCollisionShape()->calculateLocalInertia(rb->mass(), inertia);
        c.motion = std::make_unique<btDefaultMotionState>(src.getWorldTransform());
        c.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            rb->mass(), c.motion.get(), src.getCollisionShape(), inertia));
        c.body->setActivationState(DISABLE_DEACTIVATION);
        c.body->setLinearVelocity(src.getLinearVelocity());
        btVector3 lo, hi;
        src.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        for (int w = 0; w < 4; ++w)
            c.wheels[w] = {w % 2 ? hi.x() * 0.9f : lo.x() * 0.9f, lo.y() + 0.2f,
                           w < 2 ? hi.z() * 0.7f : lo.z() * 0.7f};
        // A car: a wheel collider for each of its rays, or the player's vehicle.
        std::vector<WheelCollider*> wheels;
        rb->object()->getComponentsInChildren<WheelCollider>(wheels);
        const bool player = rb->object()->getComponent<VehicleController>() != nullptr;
        int on = 0;
        for (WheelCollider* w : wheels) on += w->enabled() && w->radius > 0;
        c.rays = player ? 4 : std::min(4, on);
        c.spring = rb->mass() * 35;
        c.damper = rb->mass() * 4;
        c.drive = rb->mass() * 0.6f;
        world.addRigidBody(c.body.get());
        cars.push_back(std::move(c));
    }
    auto step = [&] {
        for (BareCar& c : cars) {
            btRigidBody& b = *c.body;
            const btTransform& t = b.getWorldTransform();
            btVector3 up = t.getBasis().getColumn(1), fwd = t.getBasis().getColumn(2);
            for (int w = 0; w < c.rays; ++w) {
                btVector3 top = t * c.wheels[w], bottom = top - up * (c.travel + c.radius);
                NotSelf ray(top, bottom, &b);
                world.rayTest(top, bottom, ray);
                if (!ray.hasHit()) {
                    c.compression[w] = 0;
                    continue;
                }
                float comp = (1 - ray.m_closestHitFraction) * (c.travel + c.radius);
                float load = std::max(0.0f, c.spring * comp + c.damper * (comp - c.compression[w]) / kDt);
                c.compression[w] = comp;
                btVector3 rel = ray.m_hitPointWorld - b.getCenterOfMassPosition();
                btVector3 v = b.getVelocityInLocalPoint(rel);
                btVector3 side = up.cross(fwd);
                btVector3 f =
                    up * load + fwd * (c.drive * 0.25f) - side * (v.dot(side) * b.getMass() * 0.125f / kDt);
                b.applyForce(f, rel);
            }
            float v = b.getLinearVelocity().length();
            b.setDamping(v / 100, 0.05f);
        }
        world.stepSimulation(kDt, 0, kDt);
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) measuredStep(step);
    int rays = 0;
    for (const BareCar& c : cars) rays += c.rays;
    state.counters["rays"] = rays;
    state.counters["dynamic"] = double(cars.size());
    state.counters["bodies"] = double(world.getNumCollisionObjects());
    for (BareCar& c : cars) world.removeRigidBody(c.body.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
}

}  // namespace

// No minimum time of their own: the command line's --benchmark_min_time holds, which the
// instruction count under callgrind keeps short.
BENCHMARK(BM_TrafficModeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletTraffic)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

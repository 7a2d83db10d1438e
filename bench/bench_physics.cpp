// One physics step with 1, 12 and 50 cars circling, through our layer (a whole headless frame
// with one fixed step: the garage's car templates, their controllers, wheels, skid marks and
// the pose write-back) against its twin in bare Bullet: the same chassis shapes, masses and
// wheels (springs, dampers, travel, grip copied from our built vehicles), started from the
// same settled circle, the same ground. The ratio of the two is our layer's overhead.
//
// Both fleets are measured in a steady state: one small driver holds every car on a circle
// of its own at a set pace, so the work per step does not drift with the iteration count
// (open-loop inputs let fast cars wander off into their neighbours). Both setups check that
// every wheel is on the ground, and report how many are and how far the pace drifted.
// Wall time on a shared machine is noisy: scripts/physics-callgrind.sh counts the
// instructions of one measured frame of each side instead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "content/CarTable.h"
#include "content/CarTemplates.h"
#include "content/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace {

using namespace skid;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpacing = 40;      // room for each car's circle
constexpr float kRadius = 12;       // of the circle each car holds
constexpr float kPace = 30 / 3.6f;  // m/s on it
constexpr int kSettleFrames = 600;  // 10 s: up to pace and on the circle

Vec3 slot(int i) {
    return {float(i % 8) * kSpacing, 0.05f, float(i / 8) * kSpacing};
}

// The circle's middle lies to the right of where the car starts, facing +z.
Vec3 centre(int i) {
    return slot(i) + Vec3{kRadius, 0, 0};
}

// The driver of both fleets: the bearing (degrees, right positive) of a point a little ahead
// on the car's circle, from the car's position and heading.
float bearing(int i, Vec3 position, Vec3 forward) {
    Vec3 c = centre(i), d = position - c;
    float around = std::atan2(d.z, d.x) - 0.6f;  // clockwise seen from above, as the car starts
    Vec3 aim = c + Vec3{std::cos(around), 0, std::sin(around)} * kRadius - position;
    float ahead = aim.x * forward.x + aim.z * forward.z;
    float right = aim.x * forward.z - aim.z * forward.x;
    return std::atan2(right, ahead) * 180.0f / std::numbers::pi_v<float>;
}

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Our layer: a headless engine with the garage's cars, settled on their circles.
struct OurFleet {
    Engine engine;
    std::vector<VehicleController*> cars;

    explicit OurFleet(int count) {
        VehicleData::load();
        CarTemplates::registerAll(engine.scenes());
        SceneObject* ground = engine.createObject("Ground");
        ground->transform().localPosition = {150, -0.5f, 150};
        ground->addComponent<BoxCollider>()->setSize({1000, 1, 1000});
        engine.createObject("Skidmarks")->addComponent<SkidmarkTracker>();
        for (int i = 0; i < count; ++i) {
            SceneObject* car = CarTemplates::build(engine.scenes(), i % 20);
            car->transform().localPosition = slot(i);
            cars.push_back(car->getComponent<VehicleController>());
        }
        for (int i = 0; i < kSettleFrames; ++i) frame();
    }

    // Kept out of line, so a profile can tell the measured frames from the settling ones.
    [[gnu::noinline]] void frame() {
        for (size_t i = 0; i < cars.size(); ++i) {
            VehicleController& vc = *cars[i];
            const Transform& t = vc.transform();
            DriverInput in;
            in.steer = std::clamp(bearing(int(i), t.position(), t.forward()) / 20.0f, -1.0f, 1.0f);
            float ahead = kPace - vc.forwardSpeed();
            in.throttle = std::clamp(ahead * 0.3f, 0.0f, 1.0f);
            in.brake = std::clamp(-ahead * 0.3f, 0.0f, 1.0f);
            vc.setInputOverride(in);
        }
        engine.frame(kDt);
    }
    int wheelsOnGround() const {
        int n = 0;
        for (VehicleController* vc : cars) n += vc->wheelsOnGround();
        return n;
    }
    // How far the car farthest from its circle is off it, m.
    float offCircle() const {
        float worst = 0;
        for (size_t i = 0; i < cars.size(); ++i) {
            Vec3 d = cars[i]->transform().position() - centre(int(i));
            worst = std::max(worst, std::fabs(std::hypot(d.x, d.z) - kRadius));
        }
        return worst;
    }
    float meanKmh() const {
        float kmh = 0;
        for (VehicleController* vc : cars) kmh += vc->speed() / float(cars.size());
        return kmh;
    }
};

void BM_OurLayer(benchmark::State& state) {
    const int count = int(state.range(0));
    OurFleet fleet(count);
    if (fleet.wheelsOnGround() != 4 * count) {
        state.SkipWithError("not every wheel is on the ground after settling");
        return;
    }
    const float kmhBefore = fleet.meanKmh();
    for (auto _ : state) fleet.frame();
    state.counters["cars"] = count;
    state.counters["grounded"] = fleet.wheelsOnGround();
    state.counters["kmh"] = fleet.meanKmh();
    state.counters["kmhDrift"] = fleet.meanKmh() - kmhBefore;  // near 0: a steady state
    state.counters["offCircle"] = fleet.offCircle();
}

// The twin's ground probe. Bullet's own ray test against a convex shape is an iterative
// convex cast, several times dearer than the exact slab test our layer does on boxes; the
// twin does that slab test too (Bullet's btRayAabb, for boxes that lie square to the axes),
// so both fleets pay for the same ray.
struct NotMe : btVehicleRaycaster {
    NotMe(btDynamicsWorld& w, const btRigidBody& me) : world(w), self(me) {}
    btDynamicsWorld& world;
    const btRigidBody& self;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), self(s) {}
        const btCollisionObject* self;
        mutable const btCollisionObject* box = nullptr;
        mutable btScalar boxFraction = 1;
        mutable btVector3 boxNormal;
        bool needsCollision(btBroadphaseProxy* p) const override {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (o == self || !ClosestRayResultCallback::needsCollision(p)) return false;
            const btTransform& t = o->getWorldTransform();
            if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE ||
                t.getBasis() != btMatrix3x3::getIdentity())
                return true;
            btVector3 lo, hi, normal;
            o->getCollisionShape()->getAabb(t, lo, hi);
            btScalar f = 1;
            if (btRayAabb(m_rayFromWorld, m_rayToWorld, lo, hi, f, normal) && f < boxFraction) {
                boxFraction = f;
                boxNormal = -normal;  // it gives the face's normal pointing into the box
                box = o;
            }
            return false;
        }
    };
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback cb(from, to, &self);
        world.rayTest(from, to, cb);
        bool bullet = cb.hasHit() && cb.m_closestHitFraction < cb.boxFraction;
        if (!bullet && !cb.box) return nullptr;
        btScalar f = bullet ? cb.m_closestHitFraction : cb.boxFraction;
        result.m_hitPointInWorld = from.lerp(to, f);
        result.m_hitNormalInWorld = (bullet ? cb.m_hitNormalWorld : cb.boxNormal).normalized();
        result.m_distFraction = f;
        return const_cast<btCollisionObject*>(bullet ? cb.m_collisionObject : cb.box);
    }
};

struct TwinCar {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<NotMe> ray;
    std::unique_ptr<btRaycastVehicle> vehicle;
    float aeroDrag = 0;
};

void BM_BareBullet(benchmark::State& state) {
    const int count = int(state.range(0));
    OurFleet source(count);  // the settled cars the twin copies; it owns their shapes

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);

    btBoxShape groundShape({500, 0.5f, 500});
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {150, -0.5f, 150}));
    world.addRigidBody(&ground);

    std::vector<TwinCar> fleet(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        VehicleController& ours = *source.cars[size_t(i)];
        const btRigidBody& from = ours.body()->native();
        const btRaycastVehicle& fromVehicle = *ours.native();
        TwinCar& c = fleet[size_t(i)];
        float mass = ours.body()->mass();
        btCollisionShape* shape = const_cast<btCollisionShape*>(from.getCollisionShape());
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        c.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        c.body->setWorldTransform(from.getWorldTransform());
        c.body->setLinearVelocity(from.getLinearVelocity());
        c.body->setAngularVelocity(from.getAngularVelocity());
        c.body->setDamping(0, VehicleSettings::preset().angularDrag);  // about our angular drag
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
        c.ray = std::make_unique<NotMe>(world, *c.body);
        btRaycastVehicle::btVehicleTuning tuning;
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), c.ray.get());
        c.vehicle->setCoordinateSystem(0, 1, 2);
        for (int w = 0; w < fromVehicle.getNumWheels(); ++w) {
            const btWheelInfo& src = fromVehicle.getWheelInfo(w);
            btWheelInfo& info = c.vehicle->addWheel(src.m_chassisConnectionPointCS, src.m_wheelDirectionCS,
                                                    src.m_wheelAxleCS, src.m_suspensionRestLength1,
                                                    src.m_wheelsRadius, tuning, src.m_bIsFrontWheel);
            info = src;  // springs, dampers, travel, grip, and where it stood on its circle
        }
        c.aeroDrag = ours.params.aeroDrag;
        world.addAction(c.vehicle.get());
    }
    auto step = [&]() __attribute__((noinline)) {  // out of line, as our frame() is
        for (size_t i = 0; i < fleet.size(); ++i) {
            TwinCar& c = fleet[i];
            const btTransform& t = c.body->getWorldTransform();
            btVector3 p = t.getOrigin(), f = t.getBasis().getColumn(2), v = c.body->getLinearVelocity();
            float angle =
                std::clamp(bearing(int(i), {p.x(), p.y(), p.z()}, {f.x(), f.y(), f.z()}), -20.0f, 20.0f);
            c.vehicle->setSteeringValue(angle * std::numbers::pi_v<float> / 180.0f, 0);
            c.vehicle->setSteeringValue(angle * std::numbers::pi_v<float> / 180.0f, 1);
            float ahead = kPace - float(v.dot(f));
            float push = std::clamp(ahead * 0.3f, -1.0f, 1.0f) * c.body->getMass() * 2.0f;
            for (int w = 0; w < 4; ++w) {
                c.vehicle->applyEngineForce(push > 0 ? push * 0.25f : 0, w);
                c.vehicle->setBrake(push < 0 ? -push * 0.25f * kDt : 0, w);
            }
            btScalar v2 = v.length2();
            if (v2 > 1e-4f) c.body->applyCentralForce(-v.normalized() * (c.aeroDrag * v2));
        }
        world.stepSimulation(kDt, 0, kDt);
    };
    auto grounded = [&] {
        int n = 0;
        for (TwinCar& c : fleet)
            for (int w = 0; w < c.vehicle->getNumWheels(); ++w)
                n += c.vehicle->getWheelInfo(w).m_raycastInfo.m_isInContact;
        return n;
    };
    auto kmh = [&] {
        float sum = 0;
        for (TwinCar& c : fleet) sum += float(c.body->getLinearVelocity().length()) * 3.6f / float(count);
        return sum;
    };
    for (int i = 0; i < 300; ++i) step();  // five seconds on its own, to find its own balance
    if (grounded() != 4 * count) {
        state.SkipWithError("not every wheel of the twin is on the ground after settling");
    } else {
        const float kmhBefore = kmh();
        for (auto _ : state) step();
        state.counters["cars"] = count;
        state.counters["grounded"] = grounded();
        state.counters["kmh"] = kmh();
        state.counters["kmhDrift"] = kmh() - kmhBefore;
        float worst = 0;
        for (size_t i = 0; i < fleet.size(); ++i) {
            btVector3 d = fleet[i].body->getWorldTransform().getOrigin() - bt(centre(int(i)));
            worst = std::max(worst, std::fabs(std::hypot(float(d.x()), float(d.z())) - kRadius));
        }
        state.counters["offCircle"] = worst;
    }
    for (TwinCar& c : fleet) {
        world.removeAction(c.vehicle.get());
        world.removeRigidBody(c.body.get());
    }
    world.removeRigidBody(&ground);
}

}  // namespace

BENCHMARK(BM_OurLayer)->Arg(1)->Arg(12)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBullet)->Arg(1)->Arg(12)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// One physics step with 1, 12 and 50 cars driving, through our layer (a whole headless frame
// with one fixed step: the garage's car templates, their controllers, wheels, skid marks and
// the pose write-back) against the same bodies stepped by bare Bullet (chassis, ray-cast
// vehicles with four wheels, the same ground). The ratio of the two is our layer's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/CarTable.h"
#include "content/CarTemplates.h"
#include "content/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace skid;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpacing = 40;  // room for each car's circle

Vec3 slot(int i) {
    return {float(i % 8) * kSpacing, 0.05f, float(i / 8) * kSpacing};
}

// Every car drives a steady circle on part throttle, so the work per step stays the same.
DriverInput circling() {
    DriverInput in;
    in.throttle = 0.5f;
    in.steer = 0.6f;
    return in;
}

// Our layer: a headless frame of the engine with the garage's cars.
void BM_OurLayer(benchmark::State& state) {
    const int cars = int(state.range(0));
    VehicleData::load();
    Engine engine;
    CarTemplates::registerAll(engine.scenes());
    SceneObject* ground = engine.createObject("Ground");
    ground->transform().localPosition = {150, -0.5f, 150};
    ground->addComponent<BoxCollider>()->setSize({1000, 1, 1000});
    engine.createObject("Skidmarks")->addComponent<SkidmarkTracker>();
    for (int i = 0; i < cars; ++i) {
        SceneObject* car = CarTemplates::build(engine.scenes(), i % 20);
        car->transform().localPosition = slot(i);
        car->getComponent<VehicleController>()->setInputOverride(circling());
    }
    for (int i = 0; i < 180; ++i) engine.frame(kDt);  // settled and up to speed
    for (auto _ : state) engine.frame(kDt);
    state.counters["cars"] = cars;
    float kmh = 0;
    for (VehicleController* vc : engine.findComponents<VehicleController>()) kmh += vc->speed() / float(cars);
    state.counters["kmh"] = kmh;  // both fleets are moving, at a like pace
}

// Bare Bullet: the same chassis boxes and masses on ray-cast vehicles, stepped alone.
struct NotMe : btVehicleRaycaster {
    NotMe(btDynamicsWorld& w, const btRigidBody& me) : world(w), self(me) {}
    btDynamicsWorld& world;
    const btRigidBody& self;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), self(s) {}
        const btCollisionObject* self;
        bool needsCollision(btBroadphaseProxy* p) const override {
            return p->m_clientObject != self && ClosestRayResultCallback::needsCollision(p);
        }
    };
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback cb(from, to, &self);
        world.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
};

void BM_BareBullet(benchmark::State& state) {
    const int cars = int(state.range(0));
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

    struct Car {
        std::unique_ptr<btBoxShape> box;
        std::unique_ptr<btCompoundShape> shape;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<NotMe> ray;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::vector<Car> fleet(static_cast<size_t>(cars));
    const auto& table = CarTable::all();
    for (int i = 0; i < cars; ++i) {
        const CarEntry& e = table[size_t(i % 20)];
        Car& c = fleet[size_t(i)];
        float h = e.shape.bodyHeight + e.shape.cabinHeight * 0.85f;
        c.box = std::make_unique<btBoxShape>(btVector3(e.shape.width / 2, h / 2, e.shape.length / 2));
        c.shape = std::make_unique<btCompoundShape>();
        float comY = e.shape.clearance + e.shape.bodyHeight * 0.3f;
        c.shape->addChildShape(
            btTransform(btQuaternion::getIdentity(), {0, e.shape.clearance + h / 2 - comY, 0}), c.box.get());
        btVector3 inertia;
        c.shape->calculateLocalInertia(e.params.mass, inertia);
        c.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(e.params.mass, nullptr, c.shape.get(), inertia));
        Vec3 at = slot(i);
        c.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x, at.y + comY, at.z}));
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
        c.ray = std::make_unique<NotMe>(world, *c.body);
        btRaycastVehicle::btVehicleTuning tuning;
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), c.ray.get());
        c.vehicle->setCoordinateSystem(0, 1, 2);
        float r = e.params.wheelRadius, x = e.shape.width / 2 - e.params.wheelWidth * 0.42f;
        float z = e.shape.wheelbase / 2, up = r + e.params.suspensionDistance * 0.8f - comY;
        for (int w = 0; w < 4; ++w) {
            btVector3 p(w % 2 ? x : -x, up, w < 2 ? z : -z);
            btWheelInfo& info =
                c.vehicle->addWheel(p, {0, -1, 0}, {-1, 0, 0}, e.params.suspensionDistance, r, tuning, w < 2);
            info.m_suspensionStiffness = e.params.suspensionStiffness;
            info.m_frictionSlip = w < 2 ? e.params.frontGrip : e.params.rearGrip;
            info.m_rollInfluence = e.params.rollInfluence;
            info.m_maxSuspensionForce = e.params.mass * 40;
        }
        world.addAction(c.vehicle.get());
    }
    auto drive = [&] {
        for (Car& c : fleet) {
            c.vehicle->setSteeringValue(0.2f, 0);
            c.vehicle->setSteeringValue(0.2f, 1);
            c.vehicle->applyEngineForce(900, 2);
            c.vehicle->applyEngineForce(900, 3);
        }
        world.stepSimulation(kDt, 0, kDt);
    };
    for (int i = 0; i < 180; ++i) drive();
    for (auto _ : state) drive();
    float kmh = 0;
    for (Car& c : fleet) kmh += std::fabs(c.vehicle->getCurrentSpeedKmHour()) / float(cars);
    state.counters["kmh"] = kmh;
    for (Car& c : fleet) {
        world.removeAction(c.vehicle.get());
        world.removeRigidBody(c.body.get());
    }
    world.removeRigidBody(&ground);
    state.counters["cars"] = cars;
}

}  // namespace

BENCHMARK(BM_OurLayer)->Arg(1)->Arg(12)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBullet)->Arg(1)->Arg(12)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

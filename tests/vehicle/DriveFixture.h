#pragma once
// A flat test ground with one of the garage's cars on it, driven by program: the base of the
// vehicle tests. The car's own table entry comes with it, for its stated figures.
#include <gtest/gtest.h>

#include <cmath>

#include "content/CarTable.h"
#include "content/CarTemplates.h"
#include "content/DataFiles.h"
#include "content/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"
#include "vehicle/UngatedSkidmarks.h"

namespace skid::test {

class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VehicleSettings::reset();
        VehicleData::load();
        CarTemplates::registerAll(engine.scenes());
        // The game's default bindings: the tests drive with its keys.
        engine.input().actions().loadDefaults(loadDataFile("controls.json").root());
        SceneObject* g = engine.createObject("Ground");
        g->transform().localPosition = {0, -0.5f, 0};
        g->addComponent<BoxCollider>()->setSize({3000, 1, 3000});
        marks = engine.createObject("Skidmarks")->addComponent<SkidmarkTracker>();
    }
    void TearDown() override { VehicleSettings::reset(); }

    VehicleController* spawn(int index, Vec3 at = {0, 0.05f, 0}) {
        SceneObject* car = engine.scenes().instantiate(CarTable::all()[size_t(index)].templatePath, at);
        vc = car->getComponent<VehicleController>();
        vc->driverControls = false;
        settle();
        return vc;
    }
    void settle() {
        vc->setInputOverride({});
        run(1.0);
    }
    void drive(float throttle, float steer = 0, float brake = 0, bool handbrake = false) {
        DriverInput in;
        in.throttle = throttle;
        in.steer = steer;
        in.brake = brake;
        in.handbrake = handbrake;
        vc->setInputOverride(in);
    }
    void run(double seconds) {
        long n = std::lround(seconds * 60);
        for (long i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    // Full throttle until the car goes `kmh`, then throttle held to keep it there.
    void reach(float kmh, double limit = 30) {
        drive(1);
        for (double t = 0; t < limit && vc->speed() < kmh; t += 1.0 / 60) engine.frame(1.0 / 60.0);
    }
    void cruise(float kmh, double seconds, float steer = 0) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) {
            float err = kmh - vc->speed();
            drive(std::clamp(err * 0.15f, 0.0f, 1.0f), steer, err < -3 ? 0.3f : 0.0f);
            engine.frame(1.0 / 60.0);
        }
    }
    float heading() const {
        Vec3 f = vc->transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }

    UngatedSkidmarks ungated;  // before the engine, so it outlives it
    Engine engine;
    SkidmarkTracker* marks = nullptr;
    VehicleController* vc = nullptr;
};

}  // namespace skid::test

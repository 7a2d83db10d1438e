/*
 * Changes wheels, camber and suspension on a spawned car through VehicleTuning and checks the
 * result both in the controller's values and in the scene's wheel objects. A run follows the
 * changes, giving the scene time to rebuild models and the body time to settle at its new height.
 * Values out of range must be replaced or limited with a log line, and a null vehicle must leave
 * the car in the scene alone.
 */
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleTuning.h"
#include "platform/vehicle/WheelCatalogue.h"
#include "vehicle/DriveFixture.h"

namespace skid::test {
namespace {

class VehicleTuningTest : public DriveFixture {
protected:
    // The path holds for a car from spawn(2), whose name is Car03.
    SceneObject* wheel(const char* name) { return engine.find(std::string("Car03/") + name); }
    int models(SceneObject* w) {
        int n = 0;
        // A replaced model can still be among the children while it waits to be destroyed, so it
        // is left out; otherwise a change could count as two models.
        for (const auto& c : w->children()) n += c->name() == "Model" && !c->destroying();
        return n;
    }
    // Takes the colour from the first living child that has a Lip. With none it returns the clear
    // colour, which then fails the comparison with the catalogue's rim.
    Color rimOf(SceneObject* w) {
        for (const auto& c : w->children())
            if (!c->destroying())
                if (SceneObject* rim = c->findChild("Lip"))
                    return rim->getComponent<Renderer>()->sharedMaterial()->color();
        return Color::clear();
    }
};

TEST_F(VehicleTuningTest, TheCatalogueHoldsAtLeastEightModelsThatLookDifferent) {
    ASSERT_GE(WheelCatalogue::count(), 8);
    // Starting j at i + 1 compares each pair once and never a model with itself.
    for (int i = 0; i < WheelCatalogue::count(); ++i)
        for (int j = i + 1; j < WheelCatalogue::count(); ++j) {
            const WheelModel &a = WheelCatalogue::model(i), &b = WheelCatalogue::model(j);
            bool differ = a.style != b.style || a.spokes != b.spokes || !(a.rim == b.rim) ||
                          a.doubleSpokes != b.doubleSpokes;
            EXPECT_TRUE(differ) << a.name << " and " << b.name;
        }
}

TEST_F(VehicleTuningTest, ChangingWheelsRebuildsAllFourInTheNewModel) {
    spawn(2);
    VehicleTuning::changeWheels(VehicleRegistry::activePlayerVehicle(), 2);
    run(0.1);
    EXPECT_EQ(vc->wheelModel(), 2);
    for (const char* w : {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"}) {
        EXPECT_EQ(models(wheel(w)), 1) << w;
        EXPECT_EQ(rimOf(wheel(w)), WheelCatalogue::model(2).rim) << w;
    }
    LogCapture log;
    // Indices run from 0 to count() - 1, so count() is the first one past the end.
    VehicleTuning::changeWheels(vc, WheelCatalogue::count());
    run(0.1);
    EXPECT_EQ(vc->wheelModel(), 0) << "an index outside the catalogue fits wheel 0";
    EXPECT_TRUE(log.contains("not in the catalogue"));
    drive(1);
    run(2);
    EXPECT_GT(vc->speed(), 30) << "and the car drives on them";
}

TEST_F(VehicleTuningTest, CamberLeansTheWheelTopsInOnItsOwnAxle) {
    spawn(2);
    VehicleTuning::setFrontCamber(vc, 5);
    run(0.1);
    auto lean = [&](const char* w) {
        // The rotated axle is a unit vector, so its y is the sine of the lean: at 5 degrees y is
        // about 0.087, and asin turns that back into 5.
        Vec3 axle = wheel(w)->transform().localRotation.rotate({1, 0, 0});
        return std::asin(axle.y) * 57.29578f;  // the axle tips as the wheel leans
    };
    EXPECT_NEAR(std::fabs(lean("FrontLeftWheel")), 5, 0.5f);
    EXPECT_NEAR(lean("FrontLeftWheel"), -lean("FrontRightWheel"), 0.01f) << "mirrored left and right";
    EXPECT_NEAR(lean("RearLeftWheel"), 0, 0.01f);
    // The top of the left wheel leans towards the middle of the car (+x).
    Vec3 top = wheel("FrontLeftWheel")->transform().localRotation.rotate({0, 1, 0});
    // The earlier check took the absolute value, so this one settles the direction. At 5 degrees
    // the top moves about 0.087 towards +x.
    EXPECT_GT(top.x, 0.05f);
}

TEST_F(VehicleTuningTest, SuspensionDistanceSetsTheRideHeightAtOnceWithinSaneLimits) {
    spawn(2);
    float low = vc->transform().position().y;
    VehicleTuning::setFrontSuspensionDistance(vc, 0.4f);
    VehicleTuning::setRearSuspensionDistance(vc, 0.4f);
    // Both axles get the same travel, so the body stays level and its height shows the change; the
    // 1.5 s lets it stop bouncing.
    run(1.5);
    float high = vc->transform().position().y;
    EXPECT_NEAR(high - low, 0.2f, 0.05f);
    LogCapture log;
    VehicleTuning::setRearSuspensionDistance(vc, 50);  // a stored height that was never a travel
    EXPECT_FLOAT_EQ(vc->suspensionDistance(false), VehicleController::kMaxSuspension);
    EXPECT_TRUE(log.contains("outside"));
    run(1.5);
    // If the 50 had been used as a travel, the car would stand far above this.
    EXPECT_LT(vc->transform().position().y, 1.0f);
    EXPECT_EQ(vc->wheelsOnGround(), 4);
}

TEST_F(VehicleTuningTest, ANullVehicleChangesNothing) {
    // A page without a car passes null; the car in the scene must not be the one changed.
    spawn(2);
    run(0.1);
    int model = vc->wheelModel();
    float camber = vc->camber(true), travel = vc->suspensionDistance(false);
    // These values differ from the car's present ones, so a fallback to the active vehicle would
    // show up below.
    VehicleTuning::changeWheels(nullptr, model + 1);
    VehicleTuning::setFrontCamber(nullptr, camber + 3);
    VehicleTuning::setRearSuspensionDistance(nullptr, travel + 0.1f);
    VehicleTuning::repair(nullptr);
    run(0.1);
    EXPECT_EQ(vc->wheelModel(), model);
    EXPECT_FLOAT_EQ(vc->camber(true), camber);
    EXPECT_FLOAT_EQ(vc->suspensionDistance(false), travel);
    for (const char* w : {"FrontLeftWheel", "RearRightWheel"}) EXPECT_EQ(models(wheel(w)), 1) << w;
}

}  // namespace
}  // namespace skid::test

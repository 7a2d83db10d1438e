#include <gtest/gtest.h>

#include "garage/CarSelectionHandler.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "shell/GameFixture.h"

namespace skid {
namespace {

// Opens the garage from the menu and lets it settle; the live garage or null.
CarSelectionHandler* openGarage(test::GameFixture& g, double settle) {
    g.seconds(4.1);
    g.engine.scenes().load("0_CarSelection");
    g.seconds(settle);
    return g.engine.scenes().activeScene() == "0_CarSelection" ? CarSelectionHandler::_instance.get()
                                                               : nullptr;
}

TEST(GarageFlow, DriveCarriesOnePlayerAndAsksForTheGameplaySceneAtThreeSeconds) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 1.5);
    ASSERT_NE(garage, nullptr);
    SceneObject* shown = garage->mycar.get();
    ASSERT_NE(shown, nullptr);

    garage->DriveBtnClicked();
    uint64_t pressed = g.engine.time().frameCount;
    garage->DriveBtnClicked();  // a second press changes nothing that matters
    ASSERT_EQ(g.engine.findAll("Player").size(), 1u);
    EXPECT_EQ(g.engine.findAll("Player")[0], shown) << "the car that was shown";
    EXPECT_TRUE(shown->persistent());
    g.seconds(3.1);
    EXPECT_EQ(g.engine.scenes().lastRequested(), "Gameplay");
    EXPECT_EQ(g.engine.scenes().lastRequestFrame(), pressed + 180);
    EXPECT_EQ(g.engine.findAll("Player").size(), 1u);
}

TEST(GarageFlow, RatingsShowTheirWholePercentDroppingTheFraction) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 0.05);
    ASSERT_NE(garage, nullptr);
    garage->speedSliderVal[size_t(CarSelectionHandler::carIndex)] = 0.999f;
    garage->handlingSliderVal[size_t(CarSelectionHandler::carIndex)] = 1.0f;
    garage->driftSliderVal[size_t(CarSelectionHandler::carIndex)] = 0.857f;
    garage->SetCarNames();
    EXPECT_EQ(garage->SpeedVal->text, "99%");
    EXPECT_EQ(garage->HandlingVal->text, "100%");
    EXPECT_EQ(garage->DriftVal->text, "85%");
}

TEST(GarageFlow, StanceSetUpReadsAnUnboughtHeightInSliderUnits) {
    test::GameFixture g;
    CarSelectionHandler* garage = openGarage(g, 0.5);
    ASSERT_NE(garage, nullptr);
    VehicleController* car = VehicleRegistry::activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    size_t i = size_t(CarSelectionHandler::carIndex);
    CarSelectionHandler::camberTuningValues[i] = 3.0f;
    CarSelectionHandler::isHeightvalueChanged = false;
    garage->SetWheelCamberAndHeightValues();
    EXPECT_FLOAT_EQ(car->camber(true), 3.0f);
    EXPECT_FLOAT_EQ(car->suspensionDistance(false), 0.2f) << "no height bought in this run";
    CarSelectionHandler::isHeightvalueChanged = true;
    CarSelectionHandler::heightTuningValues[i] = 50.0f;  // the first-run record
    garage->SetWheelCamberAndHeightValues();
    EXPECT_FLOAT_EQ(car->suspensionDistance(true), 0.2f);
    CarSelectionHandler::heightTuningValues[i] = 0.3f;  // a bought height, in metres
    garage->SetWheelCamberAndHeightValues();
    EXPECT_FLOAT_EQ(car->suspensionDistance(true), 0.3f);
    CarSelectionHandler::isHeightvalueChanged = false;
}

}  // namespace
}  // namespace skid

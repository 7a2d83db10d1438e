// The garage's handler: its operations table, and its start. The rest lives by
// responsibility beside it: the showroom (CarSelectionShowroom.cpp), buying and the bonus
// videos (CarSelectionPurchase.cpp), the exits (CarSelectionNavigation.cpp), the per-car
// records (CarSelectionRecords.cpp) and the car's vehicle set-up (CarSelectionVehicle.cpp).
#include "garage/CarSelectionHandler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "shell/AdManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(CarSelectionHandler)

Handle<CarSelectionHandler> CarSelectionHandler::_instance;

// Each name that start() passes to invoke() also stands in this table. Both are plain strings that
// the compiler does not compare, so rename them together.
void CarSelectionHandler::describe(TypeBuilder<CarSelectionHandler>& t) {
    t.op("NextBtnClicked", &CarSelectionHandler::NextBtnClicked)
        .op("PreviousBtnClicked", &CarSelectionHandler::PreviousBtnClicked)
        .op("UpdateCoinsText", &CarSelectionHandler::UpdateCoinsText)
        .op("UpdateGemsText", &CarSelectionHandler::UpdateGemsText)
        .op("CheckButtonVisibility", &CarSelectionHandler::CheckButtonVisibility)
        .op("SetCarNames", &CarSelectionHandler::SetCarNames)
        .op("SetCarToCorrectPos", &CarSelectionHandler::SetCarToCorrectPos)
        .op("ImageCrossFadeIn", &CarSelectionHandler::ImageCrossFadeIn)
        .op("ImageCrossFadeOut", &CarSelectionHandler::ImageCrossFadeOut)
        .op("DisableNextAndPrevBtns", &CarSelectionHandler::DisableNextAndPrevBtns)
        .op("EnableNextAndPrevBtns", &CarSelectionHandler::EnableNextAndPrevBtns)
        .op("SetWheels", &CarSelectionHandler::SetWheels)
        .op("SetWheelCamberAndHeightValues", &CarSelectionHandler::SetWheelCamberAndHeightValues)
        .op("LoadWheelRecord", ArgKind::None, [](CarSelectionHandler&, const Value&) { LoadWheelRecord(); })
        .op("LoadStanceRecords", ArgKind::None,
            [](CarSelectionHandler&, const Value&) { LoadStanceRecords(); })
        .op("LoadPaintRecords", ArgKind::None, [](CarSelectionHandler&, const Value&) { LoadPaintRecords(); })
        .op("LoadVinylRecords", ArgKind::None, [](CarSelectionHandler&, const Value&) { LoadVinylRecords(); })
        .op("LoadLedRecord", ArgKind::None, [](CarSelectionHandler&, const Value&) { LoadLedRecord(); })
        .op("CheckCarPurchase", &CarSelectionHandler::CheckCarPurchase)
        .op("CarPurchaseWith", &CarSelectionHandler::CarPurchaseWith)
        .op("BuyVehicle", &CarSelectionHandler::BuyVehicle)
        .op("watchcoinvideo", &CarSelectionHandler::watchcoinvideo)
        .op("watchgemsvideo", &CarSelectionHandler::watchgemsvideo)
        .op("watchcarvideo", &CarSelectionHandler::watchcarvideo)
        .op("watchgiftvideo", &CarSelectionHandler::watchgiftvideo)
        .op("videocoinreward", &CarSelectionHandler::videocoinreward)
        .op("videogemsreward", &CarSelectionHandler::videogemsreward)
        .op("videocarreward", &CarSelectionHandler::videocarreward)
        .op("videogiftreward", &CarSelectionHandler::videogiftreward)
        .op("claimgift", &CarSelectionHandler::claimgift)
        .op("CustomizationBtnClicked", &CarSelectionHandler::CustomizationBtnClicked)
        .op("CustomizePageBtnsCheck", &CarSelectionHandler::CustomizePageBtnsCheck)
        .op("EnableCarSelectionBtns", &CarSelectionHandler::EnableCarSelectionBtns)
        .op("DriveBtnClicked", &CarSelectionHandler::DriveBtnClicked)
        .op("StoreBtnClicked", &CarSelectionHandler::StoreBtnClicked)
        .op("Store_BackBtnClicked", &CarSelectionHandler::Store_BackBtnClicked)
        .op("CarSelection_BackBtnClicked", &CarSelectionHandler::CarSelection_BackBtnClicked);
    // carIndex is static: the value read here outlives any single handler and carries over to the
    // next garage visit.
    t.staticField("carIndex", &CarSelectionHandler::carIndex);
    // The labels follow the values of CarPurchase, Gems 0 and Coins 1, so a new or moved
    // enumerator needs the same change here.
    t.enumField("carPurchase", &CarSelectionHandler::carPurchase, {"Gems", "Coins"});
    t.field("vehicleBoughtString", &CarSelectionHandler::vehicleBoughtString);
    t.field("carCount", [](const CarSelectionHandler& h) { return FieldValue::ofNumber(h.carCount()); });
    t.field("mycar", &CarSelectionHandler::mycar);
    // Gives the number of entries in the list; a handle whose object is gone still counts until it
    // is removed.
    t.field("spawnedCars", [](const CarSelectionHandler& h) {
        return FieldValue::ofNumber(double(h.mySpawnedCarsList.size()));
    });
    t.staticField("wheelvalueArray", &CarSelectionHandler::wheelvalueArray);
    t.staticField("camberTuningValues", &CarSelectionHandler::camberTuningValues);
    t.staticField("heightTuningValues", &CarSelectionHandler::heightTuningValues);
    t.instance(&CarSelectionHandler::_instance);
}

// carIndex can outlast the scene and its car list, so it is brought into range here, before
// start() spawns a car.
void CarSelectionHandler::awake() {
    _instance = this;
    mySpawnedCarsList.clear();
    // A saved index from an earlier, longer car list must still point at a car.
    if (carIndex >= carCount()) carIndex = std::max(0, carCount() - 1);
    // With 5 cars, an index of 7 has become 4, and a negative one becomes 0. An empty list also
    // ends at 0, which then points at no car, so code that indexes by it still has to check the
    // size.
    if (carIndex < 0) carIndex = 0;
}

// Spawns the car first, then sets up the buttons, texts and records, and spreads the remaining
// steps over the first second. The delays fix their order: wheels at 0.1, camber and height at
// 0.15, paint at 0.2, vinyl at 0.25, LED at 0.3 and the car's position at 0.5. Keep that order
// when changing a delay.
void CarSelectionHandler::start() {
    SpawnCar();
    CheckButtonVisibility();
    // Due at one second, later than the other delayed calls here, so those steps come before the
    // fade.
    invoke("ImageCrossFadeOut", 1.0);
    setActive(CarSelectionCanvas, true);
    setActive(CustomizationCanvaas, false);
    UpdateCoinsText();
    UpdateGemsText();
    // These two loads run at once, not delayed like the other records, so that they come before
    // SetWheels and SetWheelCamberAndHeightValues.
    LoadWheelRecord();
    LoadStanceRecords();
    invoke("SetWheels", 0.1);
    invoke("SetWheelCamberAndHeightValues", 0.15);
    invoke("LoadPaintRecords", 0.2);
    invoke("LoadVinylRecords", 0.25);
    invoke("LoadLedRecord", 0.3);
    CheckCarPurchase();
    CarPurchaseWith();
    invoke("SetCarToCorrectPos", 0.5);
    SetCarNames();
    // The garage also starts without an AdManager; the banner call is then skipped.
    if (AdManager* ads = AdManager::Instance()) ads->Hidebanner();
    // start() does not wait for this sequence, which runs on beside the garage.
    startSequence(callmainad(), "callmainad");
}

// Has no end of its own. Waiting comes first, so entering the garage shows no interstitial from
// here: with the default interval, the requests come about 25, 50 and 75 seconds after the start.
Sequence CarSelectionHandler::callmainad() {
    for (;;) {
        // The interval is read again on each round, so a changed value applies from the next wait.
        co_await waitSeconds(interstitialInterval);
        // Looked up after each wait, not kept across it, so a manager that has come or gone
        // meanwhile is handled; without one, the round passes and the loop goes on.
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    }
}

}  // namespace skid

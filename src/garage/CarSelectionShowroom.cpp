// The showroom: the car on the stand, paging through the cars with a cross-fade, the name and
// rating labels, and the interstitial timer.
#include <algorithm>
#include <cmath>

#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(CarSelectionHandler)

Handle<CarSelectionHandler> CarSelectionHandler::_instance;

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
    t.staticField("carIndex", &CarSelectionHandler::carIndex);
    t.enumField("carPurchase", &CarSelectionHandler::carPurchase, {"Gems", "Coins"});
    t.field("vehicleBoughtString", &CarSelectionHandler::vehicleBoughtString);
    t.field("carCount", [](const CarSelectionHandler& h) { return FieldValue::ofNumber(h.carCount()); });
    t.field("mycar", &CarSelectionHandler::mycar);
    t.field("spawnedCars", [](const CarSelectionHandler& h) {
        return FieldValue::ofNumber(double(h.mySpawnedCarsList.size()));
    });
    t.staticField("wheelvalueArray", &CarSelectionHandler::wheelvalueArray);
    t.staticField("camberTuningValues", &CarSelectionHandler::camberTuningValues);
    t.staticField("heightTuningValues", &CarSelectionHandler::heightTuningValues);
    t.instance(&CarSelectionHandler::_instance);
}

void CarSelectionHandler::awake() {
    _instance = this;
    mySpawnedCarsList.clear();
    // A saved index from an earlier, longer car list must still point at a car.
    if (carIndex >= carCount()) carIndex = std::max(0, carCount() - 1);
    if (carIndex < 0) carIndex = 0;
}

void CarSelectionHandler::start() {
    SpawnCar();
    CheckButtonVisibility();
    invoke("ImageCrossFadeOut", 1.0);
    setActive(CarSelectionCanvas, true);
    setActive(CustomizationCanvaas, false);
    UpdateCoinsText();
    UpdateGemsText();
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
    if (AdManager* ads = AdManager::Instance()) ads->Hidebanner();
    startSequence(callmainad(), "callmainad");
}

Sequence CarSelectionHandler::callmainad() {
    for (;;) {
        co_await waitSeconds(interstitialInterval);
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    }
}

SceneObject* CarSelectionHandler::createCar() {
    if (carIndex < 0 || size_t(carIndex) >= myCarsString.size()) return nullptr;
    SceneObject* at = carSpawnPosition.get();
    Vec3 pos = at ? at->transform().position() : Vec3{};
    Quat rot = at ? at->transform().rotation() : Quat{};
    SceneObject* car = engine().scenes().instantiate(myCarsString[size_t(carIndex)], pos, rot);
    if (!car) return nullptr;
    car->setActive(true);
    mycar = car;
    mySpawnedCarsList.emplace_back(car);
    return car;
}

void CarSelectionHandler::SpawnCar() {
    createCar();
    setCarKinematic(false);
}

void CarSelectionHandler::SpawnNextCar() {
    if (!mySpawnedCarsList.empty()) mySpawnedCarsList.erase(mySpawnedCarsList.begin());
    if (SceneObject* old = mycar.get()) engine().destroy(old);
    createCar();
}

void CarSelectionHandler::SetCarToCorrectPos() {
    SceneObject* car = mycar.get();
    SceneObject* target = carCorrectPos.get();
    if (car && target) car->transform().setPosition(target->transform().position());
}

void CarSelectionHandler::CheckButtonVisibility() {
    auto interactable = [](const Handle<SceneObject>& o, bool on) {
        if (SceneObject* p = o.get())
            if (auto* b = p->getComponent<Button>()) b->interactable = on;
    };
    interactable(NextBtn, carIndex + 1 < carCount());
    interactable(PrevBtn, carIndex > 0);
}

void CarSelectionHandler::NextBtnClicked() {
    // One change at a time: a press while a car is being replaced would move the index twice.
    if (changing_ || carIndex + 1 >= carCount()) return;
    Sound_Manager::playButton();
    ImageCrossFadeIn();
    startSequence(NextCarActive(0), "NextCarActive");
}

void CarSelectionHandler::PreviousBtnClicked() {
    if (changing_ || carIndex <= 0) return;
    Sound_Manager::playButton();
    ImageCrossFadeIn();
    startSequence(PrevCarActive(0), "PrevCarActive");
}

Sequence CarSelectionHandler::NextCarActive(float) {
    return changeCar(+1);
}
Sequence CarSelectionHandler::PrevCarActive(float) {
    return changeCar(-1);
}

Sequence CarSelectionHandler::changeCar(int step) {
    changing_ = true;
    co_await waitSeconds(0.1);
    carIndex = std::clamp(carIndex + step, 0, std::max(0, carCount() - 1));
    co_await waitSeconds(0.1);
    SpawnNextCar();
    co_await waitSeconds(0.25);
    setCarKinematic(false);
    DisableNextAndPrevBtns();
    CheckButtonVisibility();
    invoke("SetWheels", 0.1);
    CheckCarPurchase();
    CarPurchaseWith();
    SetCarNames();
    changing_ = false;
}

void CarSelectionHandler::DisableNextAndPrevBtns() {
    setActive(NextBtn, false);
    setActive(PrevBtn, false);
    invoke("EnableNextAndPrevBtns", 0.35);
}

void CarSelectionHandler::EnableNextAndPrevBtns() {
    setActive(NextBtn, true);
    setActive(PrevBtn, true);
}

void CarSelectionHandler::SetCarNames() {
    size_t i = size_t(std::max(0, carIndex));
    auto percent = [](const std::vector<float>& v, size_t i) {
        // Truncated toward zero: 0.999 shows 99%.
        return i < v.size() ? std::to_string(int(std::trunc(v[i] * 100.0f))) + "%" : std::string("0%");
    };
    if (Text* t = carNamesText.get()) t->text = i < carNames.size() ? carNames[i] : "";
    if (Text* t = SpeedVal.get()) t->text = percent(speedSliderVal, i);
    if (Text* t = HandlingVal.get()) t->text = percent(handlingSliderVal, i);
    if (Text* t = DriftVal.get()) t->text = percent(driftSliderVal, i);
    auto bar = [i](const Handle<Image>& img, const std::vector<float>& v) {
        if (Image* b = img.get()) b->setFillAmount(i < v.size() ? v[i] : 0.0f);
    };
    bar(SpeedBar, speedSliderVal);
    bar(HandlingBar, handlingSliderVal);
    bar(DriftBar, driftSliderVal);
}

void CarSelectionHandler::ImageCrossFadeIn() {
    fadeTint(1.0f, 0.2f);
    invoke("ImageCrossFadeOut", 0.5);
}

void CarSelectionHandler::ImageCrossFadeOut() {
    fadeTint(0.0f, 0.7f);
}

void CarSelectionHandler::fadeTint(float to, float seconds) {
    if (Image* img = tintBg.get()) Tween::alphaTo(*img->object(), to, seconds).includeChildren(false);
}

}  // namespace skid

#pragma once
// The garage "0_CarSelection": the showroom of cars on a turning stand, buying and unlocking
// cars, the bonus videos, and the garage's exits (customise, store page, back, drive). It also
// owns the process-wide in-memory copies of the per-car saved records.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace skid {

class VehicleController;

enum class CarPurchase : int32_t { Gems = 0, Coins = 1 };

class CarSelectionHandler : public ComponentOf<CarSelectionHandler> {
    SKID_COMPONENT(CarSelectionHandler)
public:
    static Handle<CarSelectionHandler> _instance;
    static inline int carIndex = 0;  // the shown car; kept while the process runs

    // --- showroom (scene data) ---
    std::vector<Handle<SceneObject>> allCars;  // only its length counts: the number of cars
    std::vector<std::string> myCarsString;     // per car, the template's resource path
    std::vector<std::string> carNames;
    std::vector<float> speedSliderVal, handlingSliderVal, driftSliderVal;
    Handle<Text> carNamesText, SpeedVal, HandlingVal, DriftVal;
    Handle<Image> SpeedBar, HandlingBar, DriftBar;  // the rating bars beside the labels
    Handle<Text> totalCoinsText, totalGemsText;
    Handle<SceneObject> NextBtn, PrevBtn;
    Handle<SceneObject> CarSelectionCanvas, CustomizationCanvaas;
    Handle<Image> tintBg;
    Handle<SceneObject> carSpawnPosition, carCorrectPos;
    Handle<SceneObject> mycar;
    std::vector<Handle<SceneObject>> mySpawnedCarsList;
    double interstitialInterval = 25.0;

    // --- purchase (scene data) ---
    std::vector<int32_t> CarPrice;
    Handle<SceneObject> CarPriceText;
    CarPurchase carPurchase = CarPurchase::Coins;
    Handle<SceneObject> CoinImgOnBuyBtn;
    std::string gemImg = "gem", coinImg = "coin";  // the two currency pictures
    Color gemTint = Color::hex(0x55e0ff), coinTint = Color::hex(0xffcf3f);
    std::string unlockedText = "UNLOCKED!";  // scene data: the purchase burst's caption after the name
    Handle<SceneObject> selectBtn, buyBtn, watchtounlockbtn, CustomizeBtn, header, footer;
    Handle<SceneObject> Giftpopup;
    std::string vehicleBoughtString;

    // --- navigation (scene data) ---
    Handle<SceneObject> SettingsBtn, DriveBtn, Upgrade_TitleName, Customize_TitleName, loadingPage, storePage;
    // The customisation menu's back button, hidden while a customisation page is open.
    Handle<SceneObject> carSelectionBackBtn;
    std::string SceneToLoad = "Gameplay";

    // --- the per-car records in memory (process-wide, loaded at every garage start) ---
    static inline std::vector<int32_t> wheelvalueArray;
    static inline std::vector<float> camberTuningValues, heightTuningValues;
    static inline std::vector<bool> fullBodyPaintPurchase, bodyPaintPurchase, carTopPaintPurchase,
        carEnginePaintPurchase, firstTimeCarPainted, ledValues;
    static inline std::vector<int32_t> plainVinylPurchase, camouflageVinylPurchase;
    // Set once a ride height has been bought in this run (the set-up applies the stored
    // heights whether or not it is).
    static inline bool isHeightvalueChanged = false;

    void awake() override;
    void start() override;

    // Showroom.
    void NextBtnClicked();
    void PreviousBtnClicked();
    void UpdateCoinsText();
    void UpdateGemsText();
    void CheckButtonVisibility();
    void SetCarNames();
    void SetCarToCorrectPos();
    void ImageCrossFadeIn();
    void ImageCrossFadeOut();
    void DisableNextAndPrevBtns();
    void EnableNextAndPrevBtns();
    void SetWheels();
    void SetWheelCamberAndHeightValues();
    // A car's camber and ride height from its records (the height record in slider units or
    // metres, as the stance page stores it).
    static void fitStance(VehicleController* vehicle, float camber, float heightRecord);
    // The suspension distance (m) a height record stands for.
    static float rideHeight(float heightRecord);

    // Records.
    static void LoadWheelRecord();
    static void LoadStanceRecords();
    static void LoadPaintRecords();
    static void LoadVinylRecords();
    static void LoadLedRecord();

    // Purchase and unlock.
    void CheckCarPurchase();
    bool CarUnlockCheck(int index);
    void CarPurchaseWith();
    void BuyVehicle(int index);
    void watchcoinvideo();
    void watchgemsvideo();
    void watchcarvideo();
    void watchgiftvideo();
    void videocoinreward();
    void videogemsreward();
    void videocarreward();
    void videogiftreward();
    void claimgift();

    // Navigation.
    void CustomizationBtnClicked();
    void CustomizePageBtnsCheck();
    void EnableCarSelectionBtns();
    void DriveBtnClicked();
    void StoreBtnClicked();
    void Store_BackBtnClicked();
    void CarSelection_BackBtnClicked();

    int carCount() const { return int(allCars.size()); }

    static void describe(TypeBuilder<CarSelectionHandler>& t);

private:
    std::string boughtCaption() const;
    Sequence NextCarActive(float unused);
    Sequence PrevCarActive(float unused);
    Sequence changeCar(int step);
    Sequence callmainad();
    Sequence loadLoadingPage(float unused);
    Sequence LoadLevelSelection(float unused);
    Sequence LoadPlayarea(float loadTime);
    void fadeTint(float to, float seconds);
    void SpawnCar();
    void SpawnNextCar();
    SceneObject* createCar();
    void setCarKinematic(bool kinematic);
    void ownShownCar();
    bool changing_ = false;     // a car change is under way; further paging presses wait for it
    bool driveQueued_ = false;  // Drive pressed during a car change: drive when it ends
    bool driving_ = false;      // Drive has been pressed: the shown car is leaving
};

}  // namespace skid

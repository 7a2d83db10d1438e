// The garage's exits: customisation, the store page, back to the selection scene, and Drive,
// which carries the shown car into the gameplay scene as "Player".
#include "garage/CameraControllesAssaults.h"
#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ScrollBar.h"
#include "shell/AdManager.h"
#include "shell/DoNotDestroyOnLoad.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"

namespace skid {

void CarSelectionHandler::CustomizationBtnClicked() {
    Sound_Manager::playButton();
    setActive(CustomizationCanvaas, true);
    for (auto* o :
         {&SettingsBtn, &NextBtn, &PrevBtn, &CustomizeBtn, &DriveBtn, &header, &footer, &Upgrade_TitleName})
        setActive(*o, false);
    setActive(Customize_TitleName, true);
}

void CarSelectionHandler::CustomizePageBtnsCheck() {
    setActive(Upgrade_TitleName, false);
    setActive(Customize_TitleName, true);
    for (auto* o : {&NextBtn, &PrevBtn, &DriveBtn, &header, &footer, &carSelectionBackBtn})
        setActive(*o, false);
}

void CarSelectionHandler::EnableCarSelectionBtns() {
    setActive(CustomizeBtn, false);
    for (auto* o : {&CustomizationCanvaas, &SettingsBtn, &NextBtn, &PrevBtn, &DriveBtn, &Upgrade_TitleName})
        setActive(*o, true);
    setActive(Customize_TitleName, false);
}

void CarSelectionHandler::DriveBtnClicked() {
    if (driving_) return;
    Sound_Manager::playButton();
    // The car being replaced would be destroyed after it was made to survive the load, and
    // the gameplay scene would get no car: Drive waits for the new car.
    if (changing_) {
        driveQueued_ = true;
        return;
    }
    driving_ = true;
    if (!mySpawnedCarsList.empty())
        if (SceneObject* car = mySpawnedCarsList.front().get())
            if (auto* keep = car->getComponent<DoNotDestroyOnLoad>()) keep->SetDontDestroy();
    if (CameraControllesAssaults* cam = CameraControllesAssaults::myScript.get()) cam->Drive_CameraMovePos();
    startSequence(loadLoadingPage(1), "loadLoadingPage");
    startSequence(LoadPlayarea(3), "LoadPlayarea");
    if (Prefs::store().getInt(GameEnums::LevelsUnlocked) >= 2)
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

Sequence CarSelectionHandler::loadLoadingPage(float) {
    co_await waitSeconds(1.0);
    ImageCrossFadeIn();
    co_await waitSeconds(0.5);
    setActive(loadingPage, true);
}

Sequence CarSelectionHandler::LoadPlayarea(float loadTime) {
    co_await waitSeconds(loadTime);
    engine().scenes().load(SceneToLoad);
}

void CarSelectionHandler::CarSelection_BackBtnClicked() {
    Sound_Manager::playButton();
    startSequence(LoadLevelSelection(0), "LoadLevelSelection");
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

Sequence CarSelectionHandler::LoadLevelSelection(float) {
    co_await waitSeconds(0.1);
    ImageCrossFadeIn();
    co_await waitSeconds(0.5);
    setActive(loadingPage, true);
    engine().scenes().load("0_LevelSelection");
}

void CarSelectionHandler::StoreBtnClicked() {
    Sound_Manager::playButton();
    setActive(storePage, true);
    // Every visit starts on the first card.
    if (SceneObject* p = storePage.get())
        if (auto* s = p->getComponentInChildren<ScrollBar>()) s->setValue(0);
}

void CarSelectionHandler::Store_BackBtnClicked() {
    Sound_Manager::playButton();
    setActive(storePage, false);
}

}  // namespace skid

/*
 * Sells the previewed LED colour for the current car. While the footer is visible, update keeps
 * its install button in step with the preview. A press pays first, then has the customisation
 * manager save the colour, and last writes the colour and the purchase flag to the saved records.
 * The flags live in a static array of CarSelectionHandler, so a sale is visible at once to other
 * code that reads it.
 */
#include "customise/LED_Customize.h"

#include "customise/CarCustomizationManager.h"
#include "customise/PaintCustomize.h"
#include "customise/SavedLook.h"
#include "customise/ShopRecords.h"
#include "garage/CarSelectionHandler.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(LED_Customize)

Handle<LED_Customize> LED_Customize::_instance;

void LED_Customize::describe(TypeBuilder<LED_Customize>& t) {
    t.op("InstallBtnClicked", &LED_Customize::InstallBtnClicked)
        .op("YesBtnClicked", &LED_Customize::YesBtnClicked)
        .op("NoBtnClicked", &LED_Customize::NoBtnClicked);
    t.field("totalCoins", &LED_Customize::totalCoins).field("ledCost", &LED_Customize::ledCost);
    t.instance(&LED_Customize::_instance);
}

void LED_Customize::onEnable() {
    totalCoins = Wallet::coins();
}

void LED_Customize::onDisable() {
    setActive(footer, false);
}

void LED_Customize::InstallBtnClicked() {
    YesBtnClicked();
}

// The car's bought LED colour, on offer again.
bool LED_Customize::previewIsBought() const {
    CarCustomizationManager* c = CarCustomizationManager::_instance.get();
    // Both conditions are needed: a colour that matches the kept one is still for sale on a car
    // whose LED was never bought.
    return c && recordEntry(CarSelectionHandler::ledValues, CarSelectionHandler::carIndex) &&
           c->previewIsKept(LookZone::Led);
}

void LED_Customize::update() {
    // The button is found by name, so a footer named X needs a child named XInstall.
    if (SceneObject* f = footer.get(); f && f->activeInHierarchy())
        InstallButton::show(f->findChild(f->name() + "Install"), previewIsBought());
}

void LED_Customize::YesBtnClicked() {
    if (previewIsBought()) return;
    const bool paid = payCoins(ledCost);
    // Read again even after a refusal, so the field follows the stored balance.
    totalCoins = Wallet::coins();
    if (!paid) return;
    remainingCoins = totalCoins;
    closeConfirmation(confirmationWindow, confirmationStrip);
    const int car = CarSelectionHandler::carIndex;
    if (CarCustomizationManager* c = CarCustomizationManager::_instance.get()) {
        // The save comes before keptColour is read, so that the stored colour is the one just
        // bought.
        c->SaveCarLEDColor();
        SavedLook::store(LookZone::Led, car, c->keptColour(LookZone::Led));
    }
    setRecordEntry(CarSelectionHandler::ledValues, car, true);
    PreferenceArrays::SetBoolArray(GameEnums::ledPurchase, CarSelectionHandler::ledValues);
}

void LED_Customize::NoBtnClicked() {
    closeConfirmation(confirmationWindow, confirmationStrip);
}

}  // namespace skid

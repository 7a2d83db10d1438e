/*
 * Sells the LED colour: the coins are taken first, then the colour is saved and the car marked in
 * ledValues. Install and Yes share one path, while No just closes the confirmation.
 */
#include "customise/LED_Customize.h"

#include "customise/CarCustomizationManager.h"
#include "customise/PaintCustomize.h"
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

// Hidden on leaving, so the footer does not stand open at the next visit.
void LED_Customize::onDisable() {
    setActive(footer, false);
}

void LED_Customize::InstallBtnClicked() {
    YesBtnClicked();
}

void LED_Customize::YesBtnClicked() {
    // A refused payment returns before the record, the saved colour or the confirmation window is
    // touched.
    if (!Wallet::spend(Currency::Coins, ledCost)) {
        totalCoins = Wallet::coins();
        ShopMessage::notEnough();
        return;
    }
    totalCoins = remainingCoins = Wallet::coins();
    closeConfirmation(confirmationWindow, confirmationStrip);
    if (CarSelectionHandler* g = CarSelectionHandler::_instance.get()) g->UpdateCoinsText();
    if (CarCustomizationManager* c = CarCustomizationManager::_instance.get()) c->SaveCarLEDColor();
    // A short record grows to fit: carIndex 4 with two entries makes five, the new ones between
    // false. The whole array is then stored.
    setRecordEntry(CarSelectionHandler::ledValues, CarSelectionHandler::carIndex, true);
    PreferenceArrays::SetBoolArray(GameEnums::ledPurchase, CarSelectionHandler::ledValues);
}

void LED_Customize::NoBtnClicked() {
    closeConfirmation(confirmationWindow, confirmationStrip);
}

}  // namespace skid

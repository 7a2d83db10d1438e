/*
 * Fits a chosen wheel model to the active player vehicle, then charges coins and records the model
 * for the current car. wheelIndex links the steps: ChangeWheel sets it, update compares it with
 * the car's recorded wheel to drive the install button, and YesBtnClicked sells whatever it holds.
 * The selection icon follows a moment later, through a sequence when the page opens and a delayed
 * call after a press.
 */
#include "customise/WheelCustomize.h"

#include <string>

#include "customise/PaintCustomize.h"
#include "customise/ShopRecords.h"
#include "garage/CarSelectionHandler.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleTuning.h"
#include "platform/vehicle/WheelCatalogue.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(WheelCustomize)

Handle<WheelCustomize> WheelCustomize::_instance;

void WheelCustomize::describe(TypeBuilder<WheelCustomize>& t) {
    t.op("ChangeWheel", &WheelCustomize::ChangeWheel)
        .op("InstallWheelBtnClicked", &WheelCustomize::InstallWheelBtnClicked)
        .op("YesBtnClicked", &WheelCustomize::YesBtnClicked)
        .op("NoBtnClicked", &WheelCustomize::NoBtnClicked)
        .op("SetImgPos", &WheelCustomize::SetImgPos);
    t.field("wheelIndex", &WheelCustomize::wheelIndex).field("TotalCoins", &WheelCustomize::TotalCoins);
    t.field("iconOn", [](const WheelCustomize& w) {
        const Image* i = w.selectedIcon.get();
        return FieldValue::ofBool(i && i->enabled() && i->object()->activeInHierarchy());
    });
    t.field("iconButton", [](const WheelCustomize& w) {
        // Which wheel button the icon sits on (-1: none).
        const Image* i = w.selectedIcon.get();
        const RectTransform* ir = i ? i->object()->getComponent<RectTransform>() : nullptr;
        // Exact equality works because placeIcon copies the button's position unchanged. If two
        // buttons share a position, the lower index is reported.
        for (size_t b = 0; ir && b < w.wheelSelectBtnAry.size(); ++b)
            if (SceneObject* o = w.wheelSelectBtnAry[b].get())
                if (auto* r = o->getComponent<RectTransform>();
                    r && r->anchoredPosition == ir->anchoredPosition)
                    return FieldValue::ofNumber(double(b));
        return FieldValue::ofNumber(-1);
    });
    t.instance(&WheelCustomize::_instance);
}

void WheelCustomize::onEnable() {
    TotalCoins = Wallet::coins();
    // Until a purchase has been stored, the icon starts on button 0. The flag is one value for the
    // whole game, not one per car.
    bool bought = Prefs::store().getInt(GameEnums::wheelPurchaseOnce) != 0;
    startSequence(moveIcon(0.1, bought ? wheelIndex : 0), "moveIcon");
}

Sequence WheelCustomize::moveIcon(double firstWait, int button) {
    co_await waitSeconds(firstWait);
    if (Image* i = selectedIcon.get()) i->setEnabled(true);
    co_await waitSeconds(0.01);
    placeIcon(button);
}

// Leaves the icon where it is if the icon, the button or either RectTransform is missing.
void WheelCustomize::placeIcon(int button) {
    SceneObject* icon = selectedIcon.get() ? selectedIcon->object() : nullptr;
    SceneObject* b = recordEntry(wheelSelectBtnAry, button, Handle<SceneObject>()).get();
    if (!icon || !b) return;
    auto* ir = icon->getComponent<RectTransform>();
    auto* br = b->getComponent<RectTransform>();
    if (ir && br) ir->anchoredPosition = br->anchoredPosition;
}

void WheelCustomize::ChangeWheel(int wheelNum) {
    // A button for a model the catalogue lacks would fit model 0 under another price.
    if (!WheelCatalogue::valid(wheelNum)) return;
    wheelIndex = wheelNum;
    VehicleTuning::changeWheels(VehicleRegistry::activePlayerVehicle(), wheelNum);
    if (Text* t = wheelPriceText.get()) t->text = std::to_string(recordEntry(wheelPrice, wheelIndex));
    if (Image* i = selectedIcon.get()) i->setEnabled(true);
    // The method is passed by name, so this string has to stay in step with the one in describe.
    invoke("SetImgPos", 0.01);
}

// The button just pressed is the one of the wheel just chosen.
void WheelCustomize::SetImgPos() {
    // Reads wheelIndex when the delay ends, so after two quick presses both calls place the icon
    // on the later choice.
    placeIcon(wheelIndex);
}

void WheelCustomize::InstallWheelBtnClicked() {
    YesBtnClicked();
}

bool WheelCustomize::previewIsBought() const {
    return wheelIndex == recordEntry(CarSelectionHandler::wheelvalueArray, CarSelectionHandler::carIndex);
}

void WheelCustomize::update() {
    InstallButton::show(installBtn.get(), previewIsBought());
}

void WheelCustomize::YesBtnClicked() {
    if (previewIsBought()) return;  // the car's own wheel is not sold again
    // Payment comes before any record changes, so a refused one leaves the car's wheel as it was
    // and the confirmation open. TotalCoins is refreshed either way.
    const bool paid = payCoins(recordEntry(wheelPrice, wheelIndex));
    TotalCoins = Wallet::coins();
    if (!paid) return;
    remainingCoins = TotalCoins;
    closeConfirmation(ConfirmationWindow, confirmationStrip);
    // From here previewIsBought is true: with car 1 and wheelIndex 3, entry 1 becomes 3, and
    // another press returns before paying. The array is then stored whole, with the entries of the
    // other cars.
    setRecordEntry(CarSelectionHandler::wheelvalueArray, CarSelectionHandler::carIndex, wheelIndex);
    PreferenceArrays::SetIntArray(GameEnums::wheelPurchasedIndex, CarSelectionHandler::wheelvalueArray);
    Prefs::store().setInt(GameEnums::wheelPurchaseOnce, 1);
}

void WheelCustomize::NoBtnClicked() {
    // wheelIndex is not reset here, so the same choice can still be bought afterwards.
    closeConfirmation(ConfirmationWindow, confirmationStrip);
}

}  // namespace skid

/*
 * Runs a shop list in which the player steps through designs, sees a price and buys the design
 * shown. A step changes the index, slides the content, sets the price and, for plain and
 * camouflage vinyls, has the car manager build that design on the car. Buying takes the coins
 * first, then records the design in the preferences and in the current car's entry, and last asks
 * the car manager to save it. The index is static, so list objects share one position, which goes
 * back to 0 when a list is enabled. The second component holds the coin totals and the install
 * labels and buttons that the lists update.
 */
#include "customise/ButtonScrollManager.h"

#include <string>

#include "customise/CarCustomizationManager.h"
#include "customise/PaintCustomize.h"
#include "customise/ShopRecords.h"
#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(ButtonScrollManager)
SKID_REGISTER_COMPONENT(VinylPaintingCustomize)

Handle<ButtonScrollManager> ButtonScrollManager::_instance;
Handle<VinylPaintingCustomize> VinylPaintingCustomize::_instance;

namespace {
CarCustomizationManager* car() {
    // Looked up afresh at each call and null when there is no manager, so callers test the result
    // before using it.
    return CarCustomizationManager::_instance.get();
}
// Writes to a Text found under the object; a missing object or Text is passed over, so a page may
// leave a label out.
void setLabel(const Handle<SceneObject>& o, int v) {
    if (SceneObject* s = o.get())
        if (Text* t = s->getComponentInChildren<Text>(true)) t->text = std::to_string(v);
}
void setInteractable(const Handle<SceneObject>& o, bool on) {
    if (SceneObject* s = o.get())
        if (Button* b = s->getComponent<Button>()) b->interactable = on;
}
}  // namespace

void ButtonScrollManager::describe(TypeBuilder<ButtonScrollManager>& t) {
    using B = ButtonScrollManager;
    // The op names are plain strings, separate from the C++ names, so renaming a method does not
    // rename its op.
    t.op("NextbtnClicked", &B::NextbtnClicked)
        .op("PrevBtnClicked", &B::PrevBtnClicked)
        .op("CheckButtonVisibility", &B::CheckButtonVisibility)
        .op("PlainViyl_InstallBtnClicked", &B::PlainViyl_InstallBtnClicked)
        .op("PlainVinyl_YesBtnClicked", &B::PlainVinyl_YesBtnClicked)
        .op("PlainVinyl_NoBtnClicked", &B::PlainVinyl_NoBtnClicked)
        .op("CamouflageVinyl_InstallBtnClicked", &B::CamouflageVinyl_InstallBtnClicked)
        .op("CamouflageVinyl_YesBtnClicked", &B::CamouflageVinyl_YesBtnClicked)
        .op("Camouflage_NoBtnClicked", &B::Camouflage_NoBtnClicked);
    t.staticField("scrollIndex", &B::scrollIndex);
    t.enumField("scrollType", &B::scrollType, {"Wheels", "PlainVinyl", "ColorfulVinyl", "CamouflageVinyl"});
    t.instance(&B::_instance);
}

int ButtonScrollManager::priceAt(const std::vector<int>& prices, int position) const {
    // Position 0 has no price, so the cost lists begin at position 1: position 3 reads prices[2].
    // The last argument makes the price 0 when there is no such entry.
    return recordEntry(prices, position - 1, 0);
}

// Each list opens on "no vinyl", with its content there too.
void ButtonScrollManager::onEnable() {
    // Being static, the index may still hold the position another list was left at, so it is reset
    // before the content and buttons are set from it.
    scrollIndex = 0;
    if (SceneObject* c = contentObj.get())
        if (auto* r = c->getComponent<RectTransform>()) r->anchoredPosition.y = recordEntry(pos, 0, 0.0f);
    CheckButtonVisibility();
}

void ButtonScrollManager::start() {
    CheckButtonVisibility();
}

void ButtonScrollManager::update() {
    if (SceneObject* r = rotator.get()) {
        Vec3 e = r->transform().localEulerAngles();
        // Scaled by frame time to turn 60 degrees a second at any frame rate: a 0.02 s frame adds
        // 1.2 degrees.
        e.z += 60.0f * float(engine().time().deltaTime);
        r->transform().setLocalEulerAngles(e);
    }
    // Compared every frame, so the button follows both scrolling and a purchase without being
    // told. The test for 1 or more is needed because recorded() gives 0 for a car with no vinyl,
    // which would otherwise match position 0.
    if (scrollType == ScrollType::PlainVinyl || scrollType == ScrollType::CamouflageVinyl)
        InstallButton::show(InstallBtn.get(), scrollIndex >= 1 && scrollIndex == recorded());
}

void ButtonScrollManager::CheckButtonVisibility() {
    // Next steps down towards 0 and Prev steps up towards totalMaterials. With totalMaterials at
    // 5, position 0 leaves only Prev usable and position 5 only Next.
    setInteractable(NextBtn, scrollIndex != 0);
    setInteractable(PrevBtn, scrollIndex != totalMaterials);
}

void ButtonScrollManager::moveContent() {
    SceneObject* c = contentObj.get();
    auto* r = c ? c->getComponent<RectTransform>() : nullptr;
    if (!r) return;
    // The tween outlives this call, so it keeps a handle and resolves it at each step; a raw
    // pointer would dangle if the content were destroyed midway.
    Handle<RectTransform> rect = r;
    float to = recordEntry(pos, scrollIndex, 0.0f);
    // Starts from where the content is now, not from the previous entry's position, so a press
    // during a slide does not make it jump back first.
    Tween::value(*c, r->anchoredPosition.y, to, 0.5).ease(Ease::Spring).onUpdate([rect](float y) {
        if (RectTransform* rt = rect.get()) rt->anchoredPosition.y = y;
    });
}

void ButtonScrollManager::SetCostDetails() {
    setActive(VinylCostText, true);
    setActive(InstallBtn, true);
    VinylPaintingCustomize* v = VinylPaintingCustomize::_instance.get();
    // Plain and camouflage prices go to labels owned by the painting component, colourful ones to
    // this list's own text. Wheels get no price here.
    switch (scrollType) {
        case ScrollType::PlainVinyl:
            if (v) setLabel(v->plainVinylInstallCost, priceAt(plainVinylCost, scrollIndex));
            break;
        case ScrollType::ColorfulVinyl:
            setLabel(VinylCostText, priceAt(ColorVinylCost, scrollIndex));
            break;
        case ScrollType::CamouflageVinyl:
            if (v) setLabel(v->camouflageVinylInstallCost, priceAt(CamouflageVinylCost, scrollIndex));
            break;
        default:
            break;
    }
}

void ButtonScrollManager::PrevBtnClicked() {
    // Checked here as well as through the button state, so the index cannot pass the end however
    // the method is called.
    if (scrollIndex >= totalMaterials) return;
    ++scrollIndex;
    moveContent();
    SetCostDetails();
    VinylPaintingCustomize* v = VinylPaintingCustomize::_instance.get();
    if (scrollType == ScrollType::PlainVinyl) {
        if (v) {
            setActive(v->plainVinylInstallCost, true);
            setActive(v->plainVinylInstallBtn, true);
        }
        // Set before the call below, so the car manager runs with the new position already in
        // place.
        CarCustomizationManager::plainVinylScrollCount = scrollIndex;
        if (auto* c = car()) c->CreateVinylMaterial();
    }
    if (scrollType == ScrollType::CamouflageVinyl) {
        if (v) {
            setActive(v->camouflageVinylInstallBtn, true);
            setActive(v->camouflageVinylInstallCost, true);
        }
        CarCustomizationManager::camouflageVinylScrollCount = scrollIndex;
        if (auto* c = car()) c->CreateCamouflageVinylMaterial();
    }
    CheckButtonVisibility();
}

void ButtonScrollManager::NextbtnClicked() {
    if (scrollIndex <= 0) return;
    --scrollIndex;
    moveContent();
    // Back at "no vinyl" there is nothing to price or buy, so the preview is cleared and the
    // controls of both vinyl kinds are hidden, whichever list this is. Returning early matters, as
    // SetCostDetails would show the price again.
    if (scrollIndex == 0) {
        if (auto* c = car()) c->SetEmptyMaterial();
        if (VinylPaintingCustomize* v = VinylPaintingCustomize::_instance.get()) {
            setActive(v->camouflageVinylInstallBtn, false);
            setActive(v->camouflageVinylInstallCost, false);
            setActive(v->plainVinylInstallBtn, false);
            setActive(v->plainVinylInstallCost, false);
        }
        setActive(VinylCostText, false);
        CheckButtonVisibility();
        return;
    }
    SetCostDetails();
    if (scrollType == ScrollType::PlainVinyl) {
        CarCustomizationManager::plainVinylScrollCount = scrollIndex;
        if (auto* c = car()) c->CreateVinylMaterial();
    }
    if (scrollType == ScrollType::CamouflageVinyl) {
        CarCustomizationManager::camouflageVinylScrollCount = scrollIndex;
        if (auto* c = car()) c->CreateCamouflageVinylMaterial();
    }
    CheckButtonVisibility();
}

// Takes the shown entry's price and updates the balances the pages show; false, with the
// not-enough message, when the coins do not cover it.
bool ButtonScrollManager::pay(int price) {
    VinylPaintingCustomize* v = VinylPaintingCustomize::_instance.get();
    const bool paid = payCoins(price);
    // Refreshed even when payment fails, while the remaining balance and the closing of the
    // confirmation happen only after a successful one.
    if (v) v->totalCoins = Wallet::coins();
    if (!paid) return false;
    remainingCoins = Wallet::coins();
    if (v) v->remainingCoins = remainingCoins;
    closeConfirmation(confirmationWindow, confirmationStrip);
    return true;
}

// The design the car has bought of this list's kind (0 for none).
int ButtonScrollManager::recorded() const {
    // Purchases are kept as one design number per car, indexed by the selected car.
    const int car = CarSelectionHandler::carIndex;
    if (scrollType == ScrollType::PlainVinyl)
        return recordEntry(CarSelectionHandler::plainVinylPurchase, car);
    if (scrollType == ScrollType::CamouflageVinyl)
        return recordEntry(CarSelectionHandler::camouflageVinylPurchase, car);
    return 0;
}

void ButtonScrollManager::PlainViyl_InstallBtnClicked() {
    PlainVinyl_YesBtnClicked();
}

void ButtonScrollManager::PlainVinyl_YesBtnClicked() {
    // These tests come before pay(), so neither "no vinyl" nor the design already on the car can
    // be charged for.
    if (scrollType != ScrollType::PlainVinyl || scrollIndex < 1 || scrollIndex == recorded()) return;
    if (!pay(priceAt(plainVinylCost, scrollIndex))) return;
    Prefs::store().setInt(GameEnums::plainVinylScrollIndex, scrollIndex);
    CarCustomizationManager::plainVinylScrollCount = scrollIndex;
    // The entry holds a single number, so a new design replaces the old one: with 2 recorded,
    // buying position 3 charges plainVinylCost[2] and leaves 3. The array is changed first because
    // the next line stores the whole of it.
    setRecordEntry(CarSelectionHandler::plainVinylPurchase, CarSelectionHandler::carIndex, scrollIndex);
    PreferenceArrays::SetIntArray(GameEnums::plainVinlPurchase, CarSelectionHandler::plainVinylPurchase);
    if (auto* c = car()) {
        c->plainVinylPurchased = true;
        c->SaveVinylMaterial();
    }
}

void ButtonScrollManager::PlainVinyl_NoBtnClicked() {
    closeConfirmation(confirmationWindow, confirmationStrip);
}

void ButtonScrollManager::CamouflageVinyl_InstallBtnClicked() {
    CamouflageVinyl_YesBtnClicked();
}

void ButtonScrollManager::CamouflageVinyl_YesBtnClicked() {
    // Same order as for plain vinyl: refuse, pay, then record, so a failed payment leaves the
    // preferences and the car's entry untouched.
    if (scrollType != ScrollType::CamouflageVinyl || scrollIndex < 1 || scrollIndex == recorded()) return;
    if (!pay(priceAt(CamouflageVinylCost, scrollIndex))) return;
    Prefs::store().setInt(GameEnums::camouflageVinylScrollIndex, scrollIndex);
    CarCustomizationManager::camouflageVinylScrollCount = scrollIndex;
    setRecordEntry(CarSelectionHandler::camouflageVinylPurchase, CarSelectionHandler::carIndex, scrollIndex);
    PreferenceArrays::SetIntArray(GameEnums::camouflageVinlPurchase,
                                  CarSelectionHandler::camouflageVinylPurchase);
    if (auto* c = car()) {
        c->camouflagePurchased = true;
        c->SaveCamouflageVinylMaterial();
    }
}

void ButtonScrollManager::Camouflage_NoBtnClicked() {
    closeConfirmation(confirmationWindow, confirmationStrip);
}

void VinylPaintingCustomize::describe(TypeBuilder<VinylPaintingCustomize>& t) {
    t.field("totalCoins", &VinylPaintingCustomize::totalCoins);
    t.instance(&VinylPaintingCustomize::_instance);
}

void VinylPaintingCustomize::start() {
    // Gives the total its first value; after that pay() refreshes it at each attempt to buy.
    totalCoins = Wallet::coins();
}

}  // namespace skid

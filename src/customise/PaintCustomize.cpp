/*
 * Runs the paint shop for four zones through one table. Each button handler passes its row to buy
 * or no, and the row's member pointers pick the price, window, flag, record and save function. A
 * sale pays first, then marks the purchase, has the customisation manager save the colour, and
 * writes the colour and the records to the preferences. Meanwhile update takes the open zone from
 * CustomisationUI and sets that zone's install button. The purchase records are static arrays of
 * CarSelectionHandler, changed in place.
 */
#include "customise/PaintCustomize.h"

#include <string>

#include "customise/CarCustomizationManager.h"
#include "customise/CustomisationUI.h"
#include "customise/SavedLook.h"
#include "customise/ShopRecords.h"
#include "garage/CarSelectionHandler.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(PaintCustomize)

Handle<PaintCustomize> PaintCustomize::_instance;

void closeConfirmation(const Handle<SceneObject>& window, const Handle<SceneObject>& strip) {
    // Only x goes to zero, so a confirmation that tweens x back to 1 unfolds the strip at its full
    // height.
    if (SceneObject* s = strip.get()) s->transform().localScale = {0, 1, 1};
    setActive(window, false);
}

// One row of the zone table. The pointers to members are applied to the live shop or manager at
// the moment of use, so the table can be static and holds no instance.
struct PaintCustomize::Zone {
    int PaintCustomize::*price;
    Handle<SceneObject> PaintCustomize::*window;
    Handle<SceneObject> PaintCustomize::*strip;
    bool CarCustomizationManager::*purchased;
    // Points at the shared static array itself, so a sale changes the record that other code reads
    // and not a copy.
    std::vector<bool>* record;
    const char* key;
    void (CarCustomizationManager::*save)();
    LookZone look;
    Handle<SceneObject> PaintCustomize::*footer;
    PaintType type;
};

namespace {
using P = PaintCustomize;
using M = CarCustomizationManager;
using H = CarSelectionHandler;
// Declared ahead of its definition because update looks rows up before the table appears below.
const P::Zone& zone(int i);
}  // namespace

void PaintCustomize::describe(TypeBuilder<PaintCustomize>& t) {
    t.op("FullBody_InstallBtnClicked", &P::FullBody_InstallBtnClicked)
        .op("FullBody_YesBtnClicked", &P::FullBody_YesBtnClicked)
        .op("FullBody_NoBtnClicked", &P::FullBody_NoBtnClicked)
        .op("Body_InstallBtnClicked", &P::Body_InstallBtnClicked)
        .op("Body_YesBtnClicked", &P::Body_YesBtnClicked)
        .op("Body_NoBtnClicked", &P::Body_NoBtnClicked)
        .op("CarTop_InstallBtnClicked", &P::CarTop_InstallBtnClicked)
        .op("Top_YesBtnClicked", &P::Top_YesBtnClicked)
        .op("Top_NoBtnClicked", &P::Top_NoBtnClicked)
        .op("CarEngine_InstallBtnClicked", &P::CarEngine_InstallBtnClicked)
        .op("Engine_YesBtnClicked", &P::Engine_YesBtnClicked)
        .op("Engine_NoBtnClicked", &P::Engine_NoBtnClicked);
    t.field("totalCoins", &P::totalCoins).field("remainingCoins", &P::remainingCoins);
    t.field("bodyPaintCost", &P::bodyPaintCost).field("fullBodyPaintCost", &P::fullBodyPaintCost);
    t.instance(&P::_instance);
}

void PaintCustomize::start() {
    totalCoins = Wallet::coins();
    auto put = [](const Handle<Text>& t, int v) {
        if (Text* x = t.get()) x->text = std::to_string(v);
    };
    // The prices are put up once here, so a cost changed later does not reach its label; the
    // balances are refreshed on enabling and after a sale.
    put(fullBodyCostText, fullBodyPaintCost);
    put(bodyCostText, bodyPaintCost);
    put(carTopCostText, topPaintCost);
    put(carEngineCostText, engineDoorPaintCost);
    showBalances();
}

// The balance labels show what the player has now, not what they had when the garage opened.
void PaintCustomize::onEnable() {
    totalCoins = Wallet::coins();
    showBalances();
}

void PaintCustomize::showBalances() {
    // A label that is not set is skipped, so a page may do without one.
    for (const Handle<Text>* t :
         {&totalcoins_FullBodyText, &totalCoins_Bodytext, &totalCoins_cartoptext, &totalCoins_carEngineText})
        if (Text* x = t->get()) x->text = std::to_string(totalCoins);
}

// The sale itself. The stored balance decides, read at the moment of paying. A colour the car
// already has is not sold again.
void PaintCustomize::buy(const Zone& z) {
    M* car = M::_instance.get();
    if (car && car->previewIsKept(z.look)) return;
    const bool paid = payCoins(this->*z.price);
    // Taken whether or not the payment went through, so the field follows the stored balance.
    totalCoins = Wallet::coins();
    if (!paid) return;
    remainingCoins = totalCoins;
    closeConfirmation(this->*z.window, this->*z.strip);
    if (car) car->*z.purchased = true;
    const int i = H::carIndex;
    // An index past the end of the array makes it grow, and the whole array is then written back
    // under the zone's key.
    setRecordEntry(*z.record, i, true);
    PreferenceArrays::SetBoolArray(z.key, *z.record);
    // The colour comes from the manager, so it has to save the preview before keptColour is asked
    // for it. A single-zone sale writes one colour entry, a full-body sale four.
    if (car) {
        (car->*z.save)();
        // The colour goes in the saved game, for each part it covers.
        SavedLook::store(z.look, i, car->keptColour(z.look));
        if (z.look == LookZone::FullBody)
            for (LookZone part : {LookZone::Body, LookZone::Top, LookZone::EngineDoor})
                SavedLook::store(part, i, car->keptColour(part));
    }
    // A single-zone sale clears the flag: painting the whole car and then the roof leaves it
    // false, and another full-body sale sets it again.
    SavedLook::setFullyColored(i, z.look == LookZone::FullBody);
    Prefs::store().setInt(GameEnums::gameSession, 1);
    setRecordEntry(H::firstTimeCarPainted, i, true);
    PreferenceArrays::SetBoolArray(GameEnums::firstTimeColorChanged, H::firstTimeCarPainted);
    // New paint replaces a camouflage, on the car at once and in the saved game.
    if (recordEntry(H::camouflageVinylPurchase, i) != 0) {
        setRecordEntry(H::camouflageVinylPurchase, i, 0);
        PreferenceArrays::SetIntArray(GameEnums::camouflageVinlPurchase, H::camouflageVinylPurchase);
        // Runs after the camouflage entry is cleared, so the refit works from a record that no
        // longer holds one.
        if (car) car->FitRecordedVinyls();
    }
    showBalances();
}

// The open zone's Install says "installed" while the preview is the car's own colour.
void PaintCustomize::update() {
    CustomisationUI* ui = CustomisationUI::_instance.get();
    M* car = M::_instance.get();
    if (!ui || !car) return;
    // The four rows have different types, so at most one matches, and PaintType::none matches no
    // row and leaves the buttons alone. The install button is looked up by name, as the footer's
    // own name followed by "Install".
    for (int i = 0; i < 4; ++i)
        if (zone(i).type == ui->paintType)
            if (SceneObject* f = (this->*zone(i).footer).get(); f && f->activeInHierarchy())
                InstallButton::show(f->findChild(f->name() + "Install"), car->previewIsKept(zone(i).look));
}

void PaintCustomize::no(const Zone& z) {
    // Coins, records and the previewed colour stay as they are.
    closeConfirmation(this->*z.window, this->*z.strip);
}

namespace {
const P::Zone& zone(int i) {
    // The handlers below rely on this order: 0 full body, 1 body, 2 top, 3 engine door. It differs
    // from PaintType, where engineDoor comes before CarTop, so update matches rows by their type
    // and must not derive an index from the enum. A new row also needs the loop bound in update
    // raised.
    static const P::Zone zones[] = {
        {&P::fullBodyPaintCost, &P::fullBoodyConfirmationWindow, &P::fullBodyConfirmationStrip,
         &M::fullBodyPaintPurchased, &H::fullBodyPaintPurchase, GameEnums::fullBodyPaintPurchase,
         &M::SaveCarFullBodyColor, LookZone::FullBody, &P::fullbodyCustomizeFooter, PaintType::fullbody},
        {&P::bodyPaintCost, &P::bodyConfirmationWindow, &P::bodyConfirmationStrip, &M::bodyPaintPurchased,
         &H::bodyPaintPurchase, GameEnums::bodyPaintPurchase, &M::SaveCarBodyColor, LookZone::Body,
         &P::bodyCustomizeFooter, PaintType::carbody},
        {&P::topPaintCost, &P::topConfirmationWindow, &P::topConfirmationStrip, &M::carTopPaintPurchased,
         &H::carTopPaintPurchase, GameEnums::carTopPaintPurchase, &M::SaveCarTopColor, LookZone::Top,
         &P::topCustomizeFooter, PaintType::CarTop},
        {&P::engineDoorPaintCost, &P::engineDoorConfirmationWindow, &P::engineDoorConfirmationStrip,
         &M::carEnginePaintPurchased, &H::carEnginePaintPurchase, GameEnums::carEnginePaintPurchase,
         &M::SaveCarEngineDoorColor, LookZone::EngineDoor, &P::engineDoorCustomizeFooter,
         PaintType::engineDoor},
    };
    // There is no range check, so i has to be 0 to 3.
    return zones[i];
}
}  // namespace

// Install buys at once; the Yes buttons do the same (a confirmation step the scene may show).
void PaintCustomize::FullBody_InstallBtnClicked() {
    buy(zone(0));
}
void PaintCustomize::FullBody_YesBtnClicked() {
    buy(zone(0));
}
void PaintCustomize::FullBody_NoBtnClicked() {
    no(zone(0));
}
void PaintCustomize::Body_InstallBtnClicked() {
    buy(zone(1));
}
void PaintCustomize::Body_YesBtnClicked() {
    buy(zone(1));
}
void PaintCustomize::Body_NoBtnClicked() {
    no(zone(1));
}
void PaintCustomize::CarTop_InstallBtnClicked() {
    buy(zone(2));
}
void PaintCustomize::Top_YesBtnClicked() {
    buy(zone(2));
}
void PaintCustomize::Top_NoBtnClicked() {
    no(zone(2));
}
void PaintCustomize::CarEngine_InstallBtnClicked() {
    buy(zone(3));
}
void PaintCustomize::Engine_YesBtnClicked() {
    buy(zone(3));
}
void PaintCustomize::Engine_NoBtnClicked() {
    no(zone(3));
}

}  // namespace skid

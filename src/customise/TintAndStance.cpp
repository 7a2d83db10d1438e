/*
 * Previews window tint, camber and ride height from sliders and sells the previewed values.
 * SliderManager applies its value on each update and publishes it in fields and statics, which the
 * two shop components read to decide whether the preview is already bought and what a sale stores.
 * Enabling a stance slider loads the current car's recorded value, and pressing one marks it as
 * the value a stance sale covers. The records are static arrays indexed by car, written back to
 * the preferences after payment. WindowTintSlider only tracks and labels a slider's position.
 */
#include "customise/TintAndStance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "customise/CarCustomizationManager.h"
#include "customise/PaintCustomize.h"
#include "customise/ShopRecords.h"
#include "garage/CarSelectionHandler.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleTuning.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(SliderManager)
SKID_REGISTER_COMPONENT(WindowTintCustomize)
SKID_REGISTER_COMPONENT(TuningStanceCustomize)
SKID_REGISTER_COMPONENT(WindowTintSlider)

Handle<SliderManager> SliderManager::_instance;
Handle<WindowTintCustomize> WindowTintCustomize::_instance;
Handle<TuningStanceCustomize> TuningStanceCustomize::_instance;

namespace {

const std::vector<std::string> kTypes{"WindowTint",     "Camber",     "Height",
                                      "FullBodyGlossy", "HoodGlossy", "RoofGlossy"};
// Full travel of 100 is about 15.15 degrees, and the default of 0.2 degrees sits at 1.32 units.
constexpr float kCamberPerUnit = 1 / 6.6f;    // slider units to degrees
// Full travel of 100 is 0.4 metres, and the middle, 50, is 0.2 metres.
constexpr float kHeightPerUnit = 1 / 250.0f;  // slider units to metres

Handle<SliderManager>& liveOfType(SliderType t) {
    // One slot per slider type, indexed by the enum's value. The last slider of a type to awake
    // takes the slot.
    static Handle<SliderManager> byType[6];
    return byType[int(t)];
}

void showPercent(const Handle<Text>& label, float v) {
    if (Text* t = label.get()) {
        char buf[32];
        // The doubled sign prints a single one, and the value is rounded to a whole number: 85
        // shows as "% 85".
        std::snprintf(buf, sizeof buf, "%% %.0f", double(v));
        t->text = buf;
    }
}

void scaleLabel(const Handle<Text>& label, float s) {
    if (Text* t = label.get()) t->object()->transform().localScale = {s, s, s};
}

}  // namespace

// --- SliderManager ---

void SliderManager::describe(TypeBuilder<SliderManager>& t) {
    t.op("SetWindowTintSliderValue", &SliderManager::SetWindowTintSliderValue)
        .op("SliderCliked", &SliderManager::SliderCliked)
        .op("SliderReleased", &SliderManager::SliderReleased);
    t.enumField("sliderType", &SliderManager::sliderType, kTypes);
    t.field("tintPercent", &SliderManager::tintPercent)
        .field("camberSliderVal", &SliderManager::camberSliderVal)
        .field("heightSliderVal", &SliderManager::heightSliderVal);
    t.staticField("windowTintVal", &SliderManager::windowTintVal)
        .staticField("isCamberSliderDragged", &SliderManager::isCamberSliderDragged)
        .staticField("isHeightSliderDragged", &SliderManager::isHeightSliderDragged);
    t.instance(&SliderManager::_instance);
}

SliderManager* SliderManager::ofType(SliderType type) {
    // Null when no live slider of that type is registered, so callers have to check.
    return liveOfType(type).get();
}

void SliderManager::awake() {
    _instance = this;
    liveOfType(sliderType) = this;
}

void SliderManager::start() {
    Slider* s = slider.get();
    if (!s) return;
    s->minValue = 0;
    s->maxValue = 100;
    if (sliderType == SliderType::WindowTint) SetWindowTintSliderValue();
    // Skipped once onEnable has loaded the car's own height, which the 50 here would overwrite.
    if (sliderType == SliderType::Height && !started_) {
        s->setValue(50, false);
        heightSliderVal = s->value() * kHeightPerUnit;
    }
    started_ = true;
}

// The stance sliders open on the car's own stance, so opening the page changes nothing.
void SliderManager::onEnable() {
    Slider* s = slider.get();
    if (!s) return;
    const int car = CarSelectionHandler::carIndex;
    // Turns degrees back into slider units, the inverse of the step in update: a recorded 0.2
    // becomes 1.32. Without an entry for the car, the same 0.2 is used.
    if (sliderType == SliderType::Camber)
        s->setValue(recordEntry(CarSelectionHandler::camberTuningValues, car, 0.2f) / kCamberPerUnit, false);
    // A sold height is recorded in metres, but a car without an entry falls back to 50, so the
    // record goes through rideHeight before it is treated as metres. A result of 0.2 metres puts
    // the slider at 50.
    if (sliderType == SliderType::Height) {
        float metres =
            CarSelectionHandler::rideHeight(recordEntry(CarSelectionHandler::heightTuningValues, car, 50.0f));
        s->setValue(metres / kHeightPerUnit, false);
        // Tells start that the height is already loaded.
        started_ = true;
    }
}

void SliderManager::SetWindowTintSliderValue() {
    // The fallback of 85 is the one the tint shop compares with, so a car without an entry opens
    // on a shade that counts as bought.
    if (Slider* s = slider.get())
        s->setValue(
            float(recordEntry(WindowTintCustomize::windowTintvalues, CarSelectionHandler::carIndex, 85)),
            false);
}

void SliderManager::update() {
    Slider* s = slider.get();
    if (!s) return;
    // The raw slider position whatever the type; the camber and height conversions below start
    // from it.
    tintPercent = s->value();
    showPercent(tintPercentText, tintPercent);
    VehicleController* car = VehicleRegistry::activePlayerVehicle();
    switch (sliderType) {
        case SliderType::Camber:
            camberSliderVal = tintPercent * kCamberPerUnit;
            // Front and rear take the same angle, applied on each update to whichever player
            // vehicle is active then.
            VehicleTuning::setFrontCamber(car, camberSliderVal);
            VehicleTuning::setRearCamber(car, camberSliderVal);
            break;
        case SliderType::Height:
            // The slider's low end is as low as the car goes, not a distance it would refuse.
            heightSliderVal = std::max(tintPercent * kHeightPerUnit, VehicleController::kMinSuspension);
            VehicleTuning::setFrontSuspensionDistance(car, heightSliderVal);
            VehicleTuning::setRearSuspensionDistance(car, heightSliderVal);
            break;
        case SliderType::WindowTint:
            if (CarCustomizationManager* m = CarCustomizationManager::_instance.get())
                m->applyTint(tintPercent);
            // The shop compares and stores this whole number, while the preview above uses the
            // exact position: 84.5 is recorded as 84 and 85.5 as 86.
            windowTintVal = int(std::nearbyint(tintPercent));  // halves to the even neighbour
            break;
        default:
            break;
    }
}

void SliderManager::SliderCliked() {
    // The label keeps this scale until SliderReleased sets it back to 1.
    scaleLabel(tintPercentText, scaleVal);
    // A press sets one flag and clears the other, so a stance sale covers the slider pressed last.
    // Release leaves the flags alone, because Install is pressed after the slider has been let go.
    // Tint sliders do not touch them.
    if (sliderType == SliderType::Camber) {
        isCamberSliderDragged = true;
        isHeightSliderDragged = false;
    }
    if (sliderType == SliderType::Height) {
        isHeightSliderDragged = true;
        isCamberSliderDragged = false;
    }
}

void SliderManager::SliderReleased() {
    scaleLabel(tintPercentText, 1);
}

// --- WindowTintCustomize ---

void WindowTintCustomize::describe(TypeBuilder<WindowTintCustomize>& t) {
    t.op("InstallBtnClicked", &WindowTintCustomize::InstallBtnClicked)
        .op("YesBtnClicked", &WindowTintCustomize::YesBtnClicked)
        .op("NoBtnClicked", &WindowTintCustomize::NoBtnClicked);
    t.field("totalCoins", &WindowTintCustomize::totalCoins);
    t.staticField("windowTintvalues", &WindowTintCustomize::windowTintvalues);
    t.instance(&WindowTintCustomize::_instance);
}

void WindowTintCustomize::LoadTintRecord() {
    // Missing entries are read as 85, and the result is written back straight away, so the array
    // is in the preferences even before a first sale.
    windowTintvalues = PreferenceArrays::GetIntArray(GameEnums::windowTintValue, 85, 20);
    PreferenceArrays::SetIntArray(GameEnums::windowTintValue, windowTintvalues);
}

void WindowTintCustomize::onEnable() {
    totalCoins = Wallet::coins();
    // Loaded on each enabling, so the comparison in previewIsBought starts from what is saved.
    LoadTintRecord();
}

void WindowTintCustomize::InstallBtnClicked() {
    YesBtnClicked();
}

int WindowTintCustomize::carEntry() {
    // The manager's carNum is preferred, with the garage's index as fallback. The check and the
    // sale both use this method, so they work on the same car's entry.
    CarCustomizationManager* m = CarCustomizationManager::_instance.get();
    return m ? m->carNum : CarSelectionHandler::carIndex;
}

// The shade on the slider is the one the car has bought (or came with).
bool WindowTintCustomize::previewIsBought() const {
    // Compares whole numbers, so a slider at 84.6 rounds to 85 and counts as bought when 85 is
    // recorded.
    return SliderManager::windowTintVal == recordEntry(windowTintvalues, carEntry(), 85);
}

void WindowTintCustomize::update() {
    InstallButton::show(installBtn.get(), previewIsBought());
}

void WindowTintCustomize::YesBtnClicked() {
    // Stops a press that arrives while the shade is already the car's own, before any coins are
    // taken.
    if (previewIsBought()) return;
    const bool paid = payCoins(windowTintCost);
    totalCoins = Wallet::coins();
    if (!paid) return;
    remainingCoins = totalCoins;
    closeConfirmation(confirmationWindow, confirmationStrip);
    // Written only after payment. If the array has to grow to reach this car, the entries in
    // between are filled with 85.
    setRecordEntry(windowTintvalues, carEntry(), SliderManager::windowTintVal, 85);
    PreferenceArrays::SetIntArray(GameEnums::windowTintValue, windowTintvalues);
}

void WindowTintCustomize::NoBtnClicked() {
    closeConfirmation(confirmationWindow, confirmationStrip);
}

// --- TuningStanceCustomize ---

void TuningStanceCustomize::describe(TypeBuilder<TuningStanceCustomize>& t) {
    t.op("InstallBtnClicked", &TuningStanceCustomize::InstallBtnClicked)
        .op("YesBtnClicked", &TuningStanceCustomize::YesBtnClicked)
        .op("NoBtnClicked", &TuningStanceCustomize::NoBtnClicked);
    t.field("TotalCoins", &TuningStanceCustomize::TotalCoins);
    t.instance(&TuningStanceCustomize::_instance);
}

void TuningStanceCustomize::awake() {
    // The first live instance keeps the place, whereas SliderManager lets the latest one take it
    // over.
    if (!_instance) _instance = this;
}

void TuningStanceCustomize::onEnable() {
    TotalCoins = Wallet::coins();
}

// What a sale would store (the slider pressed last) is what the car has bought already.
bool TuningStanceCustomize::previewIsBought() const {
    const int car = CarSelectionHandler::carIndex;
    // The comparison allows a difference of 0.0001, because a recorded angle passes through slider
    // units and back (0.2 to 1.32 to 0.2) and may not return exactly equal.
    if (SliderManager::isCamberSliderDragged)
        if (SliderManager* s = SliderManager::ofType(SliderType::Camber))
            return std::fabs(s->camberSliderVal -
                             recordEntry(CarSelectionHandler::camberTuningValues, car, 0.2f)) < 1e-4f;
    // heightSliderVal is in metres, so the record is put through rideHeight first; the fallback of
    // 50 could not be compared with it directly.
    if (SliderManager::isHeightSliderDragged)
        if (SliderManager* s = SliderManager::ofType(SliderType::Height))
            return std::fabs(s->heightSliderVal - CarSelectionHandler::rideHeight(recordEntry(
                                                      CarSelectionHandler::heightTuningValues, car, 50.0f))) <
                   1e-4f;
    return true;  // no slider pressed: nothing to sell
}

void TuningStanceCustomize::update() {
    InstallButton::show(installBtn.get(), previewIsBought());
}

void TuningStanceCustomize::InstallBtnClicked() {
    // Also true when no stance slider has been pressed, so the confirmation does not open with
    // nothing to sell.
    if (previewIsBought()) return;
    TotalCoins = Wallet::coins();
    // This check only keeps the window from opening for a player who is short. No coins are taken
    // until YesBtnClicked, which goes through payCoins.
    if (TotalCoins < costOfTuning) {
        ShopMessage::notEnough();
        return;
    }
    setActive(confirmationWindow, true);
    // Unfolds the strip along x, the axis closeConfirmation sets to zero.
    Tween::scaleTo(ConfirmationStrip, {1, 1, 1}, 0.5).axes(Axes::X).local().ease(Ease::Spring);
    auto put = [](const Handle<SceneObject>& o, int v) {
        if (SceneObject* s = o.get())
            if (Text* t = s->getComponent<Text>()) t->text = std::to_string(v);
    };
    put(costOfTuningCostText, costOfTuning);
    put(totalMoneyText, Wallet::coins());
}

void TuningStanceCustomize::YesBtnClicked() {
    // The balance is read when paying, so a second sale on the same page pays from what is left.
    if (previewIsBought()) {
        // The sliders go on updating while the window is open, so the preview may have become the
        // bought stance since Install was pressed. The window then closes without a charge.
        closeConfirmation(confirmationWindow, ConfirmationStrip);
        return;
    }
    const bool paid = payCoins(costOfTuning);
    TotalCoins = Wallet::coins();
    // Closed before the result is tested, so a refused payment also dismisses the window and
    // leaves just the message on screen.
    closeConfirmation(confirmationWindow, ConfirmationStrip);
    if (!paid) return;
    remainingCoins = TotalCoins;
    const int car = CarSelectionHandler::carIndex;
    // One payment stores the value of the flagged slider. Camber goes in as degrees and height as
    // metres, each in its own array and under its own key.
    if (SliderManager::isCamberSliderDragged)
        if (SliderManager* s = SliderManager::ofType(SliderType::Camber)) {
            setRecordEntry(CarSelectionHandler::camberTuningValues, car, s->camberSliderVal, 0.2f);
            PreferenceArrays::SetFloatArray(GameEnums::carCamberValues,
                                            CarSelectionHandler::camberTuningValues);
        }
    if (SliderManager::isHeightSliderDragged)
        if (SliderManager* s = SliderManager::ofType(SliderType::Height)) {
            // Entries added to reach this car get 50, the same fallback that readers pass to
            // rideHeight, and not a height in metres.
            setRecordEntry(CarSelectionHandler::heightTuningValues, car, s->heightSliderVal, 50.0f);
            PreferenceArrays::SetFloatArray(GameEnums::carHeightValues,
                                            CarSelectionHandler::heightTuningValues);
            CarSelectionHandler::isHeightvalueChanged = true;
        }
}

void TuningStanceCustomize::NoBtnClicked() {
    closeConfirmation(confirmationWindow, ConfirmationStrip);
}

// --- WindowTintSlider ---

void WindowTintSlider::describe(TypeBuilder<WindowTintSlider>& t) {
    t.op("SliderCliked", &WindowTintSlider::SliderCliked)
        .op("SliderReleased", &WindowTintSlider::SliderReleased);
}

void WindowTintSlider::start() {
    if (Slider* s = slider.get()) {
        s->minValue = 0;
        // Camber gets half the travel of the other types here.
        s->maxValue = sliderType == SliderType::Camber ? 50.0f : 100.0f;
    }
}

void WindowTintSlider::update() {
    if (Slider* s = slider.get()) {
        tintPercent = s->value();
        showPercent(tintPercentText, tintPercent);
        // The position is copied unscaled into the field for its type, and nothing is applied to a
        // car, unlike in SliderManager.
        if (sliderType == SliderType::WindowTint) windowTintVal = tintPercent;
        if (sliderType == SliderType::Camber) camberVal = tintPercent;
        if (sliderType == SliderType::Height) heightVal = tintPercent;
    }
}

void WindowTintSlider::SliderCliked() {
    scaleLabel(tintPercentText, scaleVal);
}
void WindowTintSlider::SliderReleased() {
    scaleLabel(tintPercentText, 1);
}

}  // namespace skid

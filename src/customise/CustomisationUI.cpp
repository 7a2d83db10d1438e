/*
 * Moves the garage between its customising pages in answer to button names: a name shows some
 * objects, hides others, and may move the camera or drop a preview that was not bought. Paint has
 * two levels, a list of zones and one zone's page, and paintType records which is open. Draggable
 * reads it on a press, and PaintBackBtnClicked reads it to decide how far back to go. A second,
 * independent handler switches colour pickers within two sets of four.
 */
#include "customise/CustomisationUI.h"

#include "customise/ButtonScrollManager.h"
#include "customise/CarCustomizationManager.h"
#include "customise/ColorPickerData.h"
#include "customise/PaintCustomize.h"
#include "customise/ShopRecords.h"
#include "customise/TintAndStance.h"
#include "garage/CameraControllesAssaults.h"
#include "garage/CarSelectionHandler.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleTuning.h"
#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(CustomisationUI)
SKID_REGISTER_COMPONENT(Customizatio_UI_Handler)

Handle<CustomisationUI> CustomisationUI::_instance;

namespace {

void show(const Handle<SceneObject>& o) {
    setActive(o, true);
}
void hide(const Handle<SceneObject>& o) {
    setActive(o, false);
}
// Like the camera and car accessors below, this gives null while no instance is set, so callers
// test the result before using it.
CarSelectionHandler* garage() {
    return CarSelectionHandler::_instance.get();
}
void pageCheck() {
    if (CarSelectionHandler* g = garage()) g->CustomizePageBtnsCheck();
}
void enableShowroom() {
    if (CarSelectionHandler* g = garage()) g->EnableCarSelectionBtns();
}
CameraControllesAssaults* camera() {
    return CameraControllesAssaults::myScript.get();
}
CarCustomizationManager* car() {
    return CarCustomizationManager::_instance.get();
}
// The current car's swatch of a zone.
Handle<SceneObject> swatch(std::vector<Handle<SceneObject>> ColorPickerData::*list) {
    // Gives an empty handle when the table is absent or the index is outside the list: with five
    // swatches, both -1 and 5 do. The pointer to member lets one lookup serve the LED and every
    // paint zone.
    ColorPickerData* d = ColorPickerData::_Instance.get();
    int i = CarSelectionHandler::carIndex;
    if (!d || i < 0 || size_t(i) >= (d->*list).size()) return {};
    return (d->*list)[size_t(i)];
}

}  // namespace

void CustomisationUI::describe(TypeBuilder<CustomisationUI>& t) {
    t.op("OnButtonClickEvent", &CustomisationUI::OnButtonClickEvent)
        .op("PaintBackBtnClicked", &CustomisationUI::PaintBackBtnClicked);
    t.enumField("paintType", &CustomisationUI::paintType,
                {"none", "fullbody", "carbody", "engineDoor", "CarTop"});
    t.enumField("customizeType", &CustomisationUI::customizeType,
                {"wheels", "paint", "windowTint", "tuningStance", "vinyl", "LED"});
    t.instance(&CustomisationUI::_instance);
}

// Names are compared exactly, so spelling and case must match what the button sends, as in
// plaiVinyl_backbtn. A name that matches nothing still plays the click sound.
void CustomisationUI::OnButtonClickEvent(const std::string& n) {
    Sound_Manager::playButton();
    if (n == "WheelsBtn") {
        pageCheck();
        show(Wheels_Obj);
        hide(AllOptions_obj);
        hide(allObj_BackBtn);
        if (auto* c = camera()) c->CameraMoveToWheelPos();
        // Stays hidden until wheelObj_Backbtn shows it again.
        hide(carSelectionBackBtn);
    }
    if (n == "paintBtn") {
        pageCheck();
        hide(AllOptions_obj);
        show(Paint_Obj);
        hide(allObj_BackBtn);
    }
    if (n == "windowTintBtn") {
        pageCheck();
        show(WindowTint_Obj);
        hide(AllOptions_obj);
        hide(allObj_BackBtn);
        if (SliderManager* s = SliderManager::_instance.get()) s->SetWindowTintSliderValue();
    }
    // Unlike the wheels and LED pages, this one opens without pageCheck and closes without
    // enableShowroom; closing it shows allObj_BackBtn instead.
    if (n == "TuningstanceBtn") {
        show(TuningStance_Obj);
        hide(AllOptions_obj);
        hide(allObj_BackBtn);
    }
    if (n == "vinylBtn") {
        pageCheck();
        show(Vinyl_Obj);
        hide(AllOptions_obj);
        hide(allObj_BackBtn);
    }
    if (n == "LedBtn") {
        pageCheck();
        show(LED_Obj);
        hide(AllOptions_obj);
        hide(allObj_BackBtn);
        // The picker and the swatch are switched separately from LED_Obj, so led_Backbtn has to
        // hide each of them too.
        show(carLEDColorPicker);
        show(swatch(&ColorPickerData::carLEDColorIndicatorAry));
        // A bought LED colour is where the picker opens; an unbought strip keeps the last
        // colour tried, so a first drag of the hue shows a colour rather than black.
        if (auto* c = car(); c && recordEntry(CarSelectionHandler::ledValues, CarSelectionHandler::carIndex))
            c->showKeptOnSwatch(LookZone::Led);
        // Draggable tests this on a press to decide whether to show the LED footer.
        customizeType = CustomizeType::LED;
        // Framed like the paint zones: the strip in view and the picker clear of the stand.
        if (auto* c = camera()) c->LED_CameraMovePos();
    }
    if (n == "AllObj_BackBtn") enableShowroom();
    if (n == "wheelObj_Backbtn") {
        enableShowroom();
        hide(Wheels_Obj);
        show(AllOptions_obj);
        hide(allObj_BackBtn);
        if (auto* c = camera()) c->CameraMoveToOriginalPos();
        show(carSelectionBackBtn);
        // Drops an unbought wheel preview.
        const auto& wheels = CarSelectionHandler::wheelvalueArray;
        // The current car's recorded wheel goes back on. With records {2, 0, 3}, car 2 gets wheel
        // 3, while an index outside the array, such as 7, falls back to wheel 0.
        int i = CarSelectionHandler::carIndex;
        VehicleTuning::changeWheels(VehicleRegistry::activePlayerVehicle(),
                                    i >= 0 && size_t(i) < wheels.size() ? wheels[size_t(i)] : 0);
    }
    if (n == "PaintObj_Backbtn") {
        // This test must come before the call, which resets paintType to none when it closes a
        // zone page. In the other order, stepping back from a zone to the list would also call
        // enableShowroom.
        if (paintType == PaintType::none) enableShowroom();
        PaintBackBtnClicked();
    }
    if (n == "windowTint_Backbtn") {
        enableShowroom();
        hide(WindowTint_Obj);
        show(AllOptions_obj);
        hide(allObj_BackBtn);
        // Called on every exit from this page; no purchased flag is tested here, as one is for the
        // paint zones.
        if (auto* c = car()) c->SavePrevTintValue();
    }
    if (n == "tuningStance_Backbtn") {
        hide(TuningStance_Obj);
        show(AllOptions_obj);
        show(allObj_BackBtn);
    }
    if (n == "vinyl_Backbtn") {
        enableShowroom();
        hide(Vinyl_Obj);
        show(AllOptions_obj);
        hide(allObj_BackBtn);
    }
    if (n == "led_Backbtn") {
        enableShowroom();
        hide(LED_Obj);
        show(AllOptions_obj);
        hide(allObj_BackBtn);
        hide(carLEDColorPicker);
        // Looked up afresh through carIndex, so it hides the swatch that was shown only if the car
        // has not changed since the page opened.
        hide(swatch(&ColorPickerData::carLEDColorIndicatorAry));
        if (auto* c = car()) c->SavePrevLEDColor();
        show(carSelectionBackBtn);
        if (auto* c = camera()) c->CameraMoveToOriginalPos();
    }
    VinylPaintingCustomize* vinyls = VinylPaintingCustomize::_instance.get();
    // Vinyl has a second level: vinylTypesObj is the list, and each type has its own page and back
    // button. Returning swaps both, and also clears the install button and cost that belong to the
    // type being left.
    if (n == "plaiVinyl_backbtn") {
        enableShowroom();
        show(vinylTypesObj);
        hide(plain_vinylType);
        show(vinyl_BackBtn);
        hide(plainvinyl_backbtn);
        if (vinyls) {
            hide(vinyls->plainVinylInstallCost);
            hide(vinyls->plainVinylInstallBtn);
        }
        if (auto* c = car()) c->SavePrevPlainVinylMaterial();
    }
    // Has no install button or cost to hide and makes no call to the car manager, unlike the plain
    // and camouflage types.
    if (n == "colorfulVinyl_Backbtn") {
        show(vinylTypesObj);
        hide(colorful_vinylType);
        show(vinyl_BackBtn);
        hide(colorfulvinyl_BackBtn);
    }
    if (n == "camouflageVinyl_backbtn") {
        show(vinylTypesObj);
        hide(camougflage_vinylType);
        show(vinyl_BackBtn);
        hide(camouflageVinyl_BackBtn);
        if (vinyls) {
            hide(vinyls->camouflageVinylInstallBtn);
            hide(vinyls->camouflageVinylInstallCost);
        }
        if (auto* c = car()) c->SavePrevCamouflageMaterial();
    }
    // Opening a type swaps the back buttons along with the pages, so one press goes back a single
    // level.
    if (n == "plain_VinylBtn") {
        hide(vinylTypesObj);
        show(plain_vinylType);
        hide(vinyl_BackBtn);
        show(plainvinyl_backbtn);
    }
    if (n == "colorful_VinylBtn") {
        hide(vinylTypesObj);
        show(colorful_vinylType);
        hide(vinyl_BackBtn);
        show(colorfulvinyl_BackBtn);
    }
    if (n == "camougflage_vinylBtn") {
        hide(vinylTypesObj);
        show(camougflage_vinylType);
        hide(vinyl_BackBtn);
        show(camouflageVinyl_BackBtn);
    }
    // A row ties a zone's button to all that opens with it. It holds pointers to members, not
    // objects, so the table can be static and is applied to the live instances at use. A new zone
    // also needs a row in PaintBackBtnClicked to close its page, and a case in Draggable::update
    // to be marked as a preview.
    struct Zone {
        const char* button;
        PaintType type;
        Handle<SceneObject> CustomisationUI::*picker;
        std::vector<Handle<SceneObject>> ColorPickerData::*swatches;
        Handle<SceneObject> CustomisationUI::*page;
        void (CameraControllesAssaults::*view)();
        LookZone look;
    };
    static const Zone zones[] = {
        {"PaintFullBodyBtn", PaintType::fullbody, &CustomisationUI::carFullBodyColorPicker,
         &ColorPickerData::carFullBodyColorIndicatorAry, &CustomisationUI::fullyBodyCustomize,
         &CameraControllesAssaults::FullBodyPaint_CameraMovePos, LookZone::FullBody},
        {"PaintBodyBtn", PaintType::carbody, &CustomisationUI::carBodyColorPicker,
         &ColorPickerData::carBodyColorIndicatorAry, &CustomisationUI::bodyCustomize,
         &CameraControllesAssaults::BodyPaint_CameraMovePos, LookZone::Body},
        {"PaintEngineDoorBtn", PaintType::engineDoor, &CustomisationUI::carEngineDoorColorPicker,
         &ColorPickerData::carEngineDoorColorIndicatorAry, &CustomisationUI::EngineDoorCustomize,
         &CameraControllesAssaults::EngineDoorPaint_CameraMovePos, LookZone::EngineDoor},
        {"PaintTopBtn", PaintType::CarTop, &CustomisationUI::carTopColorPicker,
         &ColorPickerData::carTopColorIndicatorAry, &CustomisationUI::carTopCustomize,
         &CameraControllesAssaults::TopPaint_CameraMovePos, LookZone::Top},
    };
    for (const Zone& z : zones)
        if (n == z.button) {
            // From here on a press counts as a preview of this zone, and the next back press
            // leaves the zone page, not the paint menu.
            paintType = z.type;
            show(this->*z.picker);
            show(swatch(z.swatches));
            // The picker opens on the zone's colour as the car wears it.
            if (auto* c = car()) c->showKeptOnSwatch(z.look);
            hide(paintTypeObj);
            show(this->*z.page);
            if (auto* c = camera()) (c->*z.view)();
        }
}

// Steps back one level. With paintType none the zone list closes and the main options return; the
// loop then matches nothing, because no row holds none. With a zone open, only its page closes and
// the list returns.
void CustomisationUI::PaintBackBtnClicked() {
    Sound_Manager::playButton();
    if (auto* c = camera()) c->CameraMoveToOriginalPos();
    if (paintType == PaintType::none) {
        show(AllOptions_obj);
        hide(Paint_Obj);
        hide(allObj_BackBtn);
    }
    PaintCustomize* shop = PaintCustomize::_instance.get();
    CarCustomizationManager* m = car();
    // The counterpart of the table in OnButtonClickEvent. Both must name the same picker, swatches
    // and page for a zone, or something opened there would stay on screen.
    struct Zone {
        PaintType type;
        Handle<SceneObject> CustomisationUI::*picker;
        std::vector<Handle<SceneObject>> ColorPickerData::*swatches;
        Handle<SceneObject> CustomisationUI::*page;
        Handle<SceneObject> PaintCustomize::*footer;
        bool CarCustomizationManager::*purchased;
        void (CarCustomizationManager::*restore)();
    };
    static const Zone zones[] = {
        {PaintType::fullbody, &CustomisationUI::carFullBodyColorPicker,
         &ColorPickerData::carFullBodyColorIndicatorAry, &CustomisationUI::fullyBodyCustomize,
         &PaintCustomize::fullbodyCustomizeFooter, &CarCustomizationManager::fullBodyPaintPurchased,
         &CarCustomizationManager::SavePrevCarFullBodyColor},
        {PaintType::carbody, &CustomisationUI::carBodyColorPicker, &ColorPickerData::carBodyColorIndicatorAry,
         &CustomisationUI::bodyCustomize, &PaintCustomize::bodyCustomizeFooter,
         &CarCustomizationManager::bodyPaintPurchased, &CarCustomizationManager::SavePrevCarBodyColor},
        {PaintType::engineDoor, &CustomisationUI::carEngineDoorColorPicker,
         &ColorPickerData::carEngineDoorColorIndicatorAry, &CustomisationUI::EngineDoorCustomize,
         &PaintCustomize::engineDoorCustomizeFooter, &CarCustomizationManager::carEnginePaintPurchased,
         &CarCustomizationManager::SavePrevCarEngineColor},
        {PaintType::CarTop, &CustomisationUI::carTopColorPicker, &ColorPickerData::carTopColorIndicatorAry,
         &CustomisationUI::carTopCustomize, &PaintCustomize::topCustomizeFooter,
         &CarCustomizationManager::carTopPaintPurchased, &CarCustomizationManager::SavePrevCarTopColor},
    };
    for (const Zone& z : zones)
        if (paintType == z.type) {
            // Marks the zone list as the open level, so the next back press closes the paint menu.
            paintType = PaintType::none;
            hide(this->*z.picker);
            show(paintTypeObj);
            hide(swatch(z.swatches));
            hide(this->*z.page);
            if (shop) hide(shop->*z.footer);
            // A colour that was only tried is put back; a set flag leaves the car as it is. For
            // example, a press in the body zone makes bodyPaintPurchased false, so leaving that
            // zone calls SavePrevCarBodyColor.
            if (m && !(m->*z.purchased)) (m->*z.restore)();
            break;
        }
}

void Customizatio_UI_Handler::describe(TypeBuilder<Customizatio_UI_Handler>& t) {
    t.op("ClickEvents", &Customizatio_UI_Handler::ClickEvents);
}

// Works like radio buttons: the row's picker is shown, the other three of its set are hidden, and
// the other set is left alone. CarTopColorPicker2 gives set 1 and shown 1, so the loop passes true
// for i = 1 and false for 0, 2 and 3. An unknown name changes nothing.
void Customizatio_UI_Handler::ClickEvents(const std::string& n) {
    using H = Customizatio_UI_Handler;
    struct Row {
        const char* name;
        int set, shown;  // set 0 or 1; picker 0 body, 1 roof, 2 engine door, 3 full body
    };
    static const Row rows[] = {{"ChangeCarBodyColorBtn", 0, 0},     {"CarTopColorPicker", 0, 1},
                               {"CarEngineDoorColorPicker", 0, 2},  {"CarFullBodyColorPicker", 0, 3},
                               {"ChangeCarBodyColorBtn2", 1, 0},    {"CarTopColorPicker2", 1, 1},
                               {"CarEngineDoorColorPicker2", 1, 2}, {"CarFullBodyColorPicker2", 1, 3}};
    // The columns must keep the order of the numbers in Row::shown, or a button would open the
    // wrong picker.
    Handle<SceneObject> H::*sets[2][4] = {{&H::CarBodyColorPicker, &H::CarTopColorPicker,
                                           &H::CarEngineDoorColorPicker, &H::CarFullBodyColorPicker},
                                          {&H::CarBodyColorPicker2, &H::CarTopColorPicker2,
                                           &H::CarEngineDoorColorPicker2, &H::CarFullBodyColorPicker2}};
    for (const Row& r : rows)
        if (n == r.name)
            for (int i = 0; i < 4; ++i) setActive(this->*sets[r.set][i], i == r.shown);
}

}  // namespace skid

#pragma once
// The customisation canvas's navigator: one handler receives the name of every pressed menu
// button and shows and hides the pages, moves the garage camera to the page's view, records
// the paint zone being edited and drops unbought previews when the player backs out.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

enum class PaintType : int { none = 0, fullbody = 1, carbody = 2, engineDoor = 3, CarTop = 4 };
enum class CustomizeType : int {
    wheels = 0,
    paint = 1,
    windowTint = 2,
    tuningStance = 3,
    vinyl = 4,
    LED = 5
};

class CustomisationUI : public ComponentOf<CustomisationUI> {
    SKID_COMPONENT(CustomisationUI)
public:
    static Handle<CustomisationUI> _instance;
    Handle<SceneObject> Wheels_Obj, Paint_Obj, WindowTint_Obj, TuningStance_Obj, Vinyl_Obj, LED_Obj;
    Handle<SceneObject> AllOptions_obj, allObj_BackBtn;
    Handle<SceneObject> vinylTypesObj, plain_vinylType, colorful_vinylType, camougflage_vinylType,
        vinyl_BackBtn;
    Handle<SceneObject> plainvinyl_backbtn, colorfulvinyl_BackBtn, camouflageVinyl_BackBtn;
    Handle<SceneObject> paintTypeObj, fullyBodyCustomize, bodyCustomize, EngineDoorCustomize, carTopCustomize;
    Handle<SceneObject> carSelectionBackBtn;
    PaintType paintType = PaintType::none;
    CustomizeType customizeType = CustomizeType::wheels;
    Handle<SceneObject> carFullBodyColorPicker, carBodyColorPicker, carEngineDoorColorPicker,
        carTopColorPicker, carLEDColorPicker;

    void awake() override { _instance = this; }
    void OnButtonClickEvent(const std::string& btnName);
    void PaintBackBtnClicked();
    static void describe(TypeBuilder<CustomisationUI>& t);
};

// Switches between the pickers of a set: one shown, the other three hidden.
class Customizatio_UI_Handler : public ComponentOf<Customizatio_UI_Handler> {
    SKID_COMPONENT(Customizatio_UI_Handler)
public:
    Handle<SceneObject> CarBodyColorPicker, CarTopColorPicker, CarEngineDoorColorPicker,
        CarFullBodyColorPicker;
    Handle<SceneObject> CarBodyColorPicker2, CarTopColorPicker2, CarEngineDoorColorPicker2,
        CarFullBodyColorPicker2;
    void ClickEvents(const std::string& btnName);
    static void describe(TypeBuilder<Customizatio_UI_Handler>& t);
};

}  // namespace skid

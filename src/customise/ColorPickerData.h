#pragma once
// The garage's table of colour swatches: per paint zone and LED, one swatch per car, indexed
// by the car index. The swatches hold the chosen colours for as long as the game runs.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class ColorPickerData : public ComponentOf<ColorPickerData> {
    SKID_COMPONENT(ColorPickerData)
public:
    static Handle<ColorPickerData> _Instance;
    Handle<SceneObject> fullBodyColorPicker, bodyColorPicker, topColorPicker, engineDoorColorPicker;
    std::vector<Handle<SceneObject>> carFullBodyColorIndicatorAry, carBodyColorIndicatorAry,
        carEngineDoorColorIndicatorAry, carTopColorIndicatorAry, carLEDColorIndicatorAry,
        CarWindowGlassMatAry;

    void awake() override { _Instance = this; }
    static void describe(TypeBuilder<ColorPickerData>& t) { t.instance(&ColorPickerData::_Instance); }
};

}  // namespace skid

/*
 * Registers the swatch table as a component and defines its instance handle.
 */
#include "customise/ColorPickerData.h"

namespace skid {

SKID_REGISTER_COMPONENT(ColorPickerData)

Handle<ColorPickerData> ColorPickerData::_Instance;

}  // namespace skid

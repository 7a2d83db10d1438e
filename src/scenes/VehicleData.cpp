/*
 * Loads the handling presets and the wheel catalogue from their data files; the presets are passed
 * on only if the file has them.
 */
#include "scenes/VehicleData.h"

#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WheelCatalogue.h"
#include "scenes/DataFiles.h"

namespace skid {

void VehicleData::load() {
    JsonFile handling = loadDataFile("handling.json");
    if (handling.root().has("presets")) VehicleSettings::loadPresets(handling.root().object("presets"));
    WheelCatalogue::load(loadDataFile("wheels.json").root());
}

}  // namespace skid

/*
 * Feeds the handling and wheel files to the platform's tables; the presets and surfaces sections
 * are optional and skipped when absent, while the wheel file is handed over whole.
 */
#include "content/VehicleData.h"

#include "content/DataFiles.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WheelCatalogue.h"

namespace skid {

void VehicleData::load() {
    JsonFile handling = loadDataFile("handling.json");
    if (handling.root().has("presets")) VehicleSettings::loadPresets(handling.root().object("presets"));
    if (handling.root().has("surfaces")) VehicleSettings::loadSurfaces(handling.root().object("surfaces"));
    WheelCatalogue::load(loadDataFile("wheels.json").root());
}

}  // namespace skid

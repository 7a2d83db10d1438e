#include "content/VehicleData.h"

#include "content/DataFiles.h"
#include "platform/core/Log.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WheelCatalogue.h"

namespace skid {

void VehicleData::load() {
    std::string error;
    if (!VehicleSettings::loadPresets(
            loadDataFile("handling.json").value("presets", nlohmann::json::object()), error))
        logError("handling.json: " + error + "; every preset drives the cars as built");
    if (!WheelCatalogue::load(loadDataFile("wheels.json"), error))
        logError("wheels.json: " + error + "; the wheel catalogue has only the standard wheel");
}

}  // namespace skid

/*
 * Keeps the driving settings as static data and turns the JSON tables of presets and ground grips
 * into arrays read by number. Both loaders parse the whole table into a local before they touch
 * the shared state, so a table that throws leaves the old values standing. Surface names are
 * handed out as numbers by surfaceId; loadSurfaces and reset change the grips behind those numbers
 * but keep the names, so a number a wheel holds stays good.
 */
#include "platform/vehicle/VehicleSettings.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleSettings)

BehaviorType VehicleSettings::behaviorType = BehaviorType::Custom;
SpeedUnits VehicleSettings::units = SpeedUnits::KMH;
bool VehicleSettings::touchControls = false;
TouchMode VehicleSettings::touchMode = TouchMode::Auto;
TouchLayout VehicleSettings::touchLayout = TouchLayout::Buttons;
CameraView VehicleSettings::cameraView = CameraView::ChaseNear;

const char* VehicleSettings::cameraViewName(CameraView v) {
    switch (v) {
        case CameraView::ChaseNear:
            return "CHASE NEAR";
        case CameraView::ChaseFar:
            return "CHASE FAR";
        case CameraView::Bonnet:
            return "BONNET";
        case CameraView::Orbit:
            return "ORBIT";
    }
    // Reached when the number behind v is none of the four views, which a cast from an integer can
    // produce.
    return "";
}
std::array<HandlingPreset, VehicleSettings::kBehaviorCount> VehicleSettings::presets_{};
// Entry i here and entry i of surfaceGrips_ are the same surface, so the two must grow together.
// Starting with one entry each makes number 0 usable before a table is read.
std::vector<std::string> VehicleSettings::surfaceNames_{""};
std::vector<float> VehicleSettings::surfaceGrips_{1.0f};

namespace {
// In the order of BehaviorType's numbers: loadPresets turns a position here into a preset index,
// and describe hands the same list on as the field's choices.
const char* const kNames[] = {"Simulator", "Racing", "SemiArcade", "Drift", "Fun", "Custom"};
}

const char* VehicleSettings::behaviorName(BehaviorType t) {
    int i = int(t);
    return i >= 0 && i < kBehaviorCount ? kNames[i] : "?";
}

bool VehicleSettings::setBehavior(int type) {
    if (type < 0 || type >= kBehaviorCount) {
        logError("behaviour type " + std::to_string(type) + " is not one of 0 (Simulator) to 5 (Custom)");
        return false;
    }
    behaviorType = BehaviorType(type);
    return true;
}

void VehicleSettings::loadPresets(const JsonValue& table) {
    // Starts from default presets, not from the current ones, so a second load also resets the
    // presets its table leaves out.
    std::array<HandlingPreset, kBehaviorCount> loaded{};
    for (const auto& [name, value] : table.members()) {
        int index = -1;
        // The match is exact, capitals included: "Drift" gives 3, while "drift" leaves -1 and
        // fails below.
        for (int i = 0; i < kBehaviorCount; ++i)
            if (name == kNames[i]) index = i;
        if (index < 0)
            value.fail("unknown preset; the presets are Simulator, Racing, SemiArcade, Drift, Fun, Custom");
        HandlingPreset::fromJson(value, loaded[size_t(index)]);
    }
    presets_ = loaded;
}

int VehicleSettings::surfaceId(std::string_view surface) {
    // A handful of names (the table's and the grounds' tags), looked up when a wheel's ground changes.
    for (size_t i = 0; i < surfaceNames_.size(); ++i)
        if (surfaceNames_[i] == surface) return int(i);
    // A new name takes the next free number and full grip. The list is not reordered or cut,
    // because wheels keep these numbers.
    surfaceNames_.emplace_back(surface);
    surfaceGrips_.push_back(1.0f);
    return int(surfaceNames_.size() - 1);
}

void VehicleSettings::loadSurfaces(const JsonValue& table) {
    std::vector<std::pair<std::string, float>> loaded;
    for (const auto& [name, value] : table.members())
        loaded.emplace_back(name, value.field<float>("grip", 0.05f, 2.0f));
    // Every known surface goes back to full grip first, so one that an earlier table slowed but
    // this table omits does not keep its old value.
    std::fill(surfaceGrips_.begin(), surfaceGrips_.end(), 1.0f);
    for (const auto& [name, grip] : loaded) surfaceGrips_[size_t(surfaceId(name))] = grip;
}

// Surface names stay on purpose: dropping them would leave the numbers already given out pointing
// past the end of surfaceGrips_.
void VehicleSettings::reset() {
    presets_ = {};
    std::fill(surfaceGrips_.begin(), surfaceGrips_.end(), 1.0f);
    behaviorType = BehaviorType::Custom;
    units = SpeedUnits::KMH;
    touchControls = false;
    touchMode = TouchMode::Auto;
    touchLayout = TouchLayout::Buttons;
    cameraView = CameraView::ChaseNear;
}

void VehicleSettings::describe(TypeBuilder<VehicleSettings>& t) {
    std::vector<std::string> behaviors(std::begin(kNames), std::end(kNames));
    t.staticEnumField("behaviorType", &VehicleSettings::behaviorType, behaviors);
    t.staticEnumField("units", &VehicleSettings::units, {"KMH", "MPH"});
    t.staticField("touchControls", &VehicleSettings::touchControls);
    t.staticEnumField("touchMode", &VehicleSettings::touchMode, {"Auto", "Always", "Never"});
    t.staticEnumField("touchLayout", &VehicleSettings::touchLayout, {"Buttons", "Slider"});
    t.staticEnumField("cameraView", &VehicleSettings::cameraView,
                      {"ChaseNear", "ChaseFar", "Bonnet", "Orbit"});
}

}  // namespace skid

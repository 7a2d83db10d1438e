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
    return "";
}
std::array<HandlingPreset, VehicleSettings::kBehaviorCount> VehicleSettings::presets_{};
std::map<std::string, float, std::less<>> VehicleSettings::surfaceGrip_;

namespace {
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
    std::array<HandlingPreset, kBehaviorCount> loaded{};
    for (const auto& [name, value] : table.members()) {
        int index = -1;
        for (int i = 0; i < kBehaviorCount; ++i)
            if (name == kNames[i]) index = i;
        if (index < 0)
            value.fail("unknown preset; the presets are Simulator, Racing, SemiArcade, Drift, Fun, Custom");
        HandlingPreset::fromJson(value, loaded[size_t(index)]);
    }
    presets_ = loaded;
}

float VehicleSettings::surfaceGrip(std::string_view surface) {
    auto it = surfaceGrip_.find(surface);
    return it == surfaceGrip_.end() ? 1.0f : it->second;
}

void VehicleSettings::loadSurfaces(const JsonValue& table) {
    std::map<std::string, float, std::less<>> loaded;
    for (const auto& [name, value] : table.members()) loaded[name] = value.field<float>("grip", 0.05f, 2.0f);
    surfaceGrip_ = std::move(loaded);
}

void VehicleSettings::reset() {
    presets_ = {};
    surfaceGrip_.clear();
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

#pragma once
// Settings every car shares while the game runs (none are saved): the global behaviour
// preset, the speed units of the dashboard, and whether the on-screen driving controls show
// on devices without a touch screen. The presets' numbers come from assets/data/handling.json.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFile.h"
#include "platform/core/TypeInfo.h"
#include "platform/vehicle/HandlingPreset.h"

namespace skid {

enum class BehaviorType { Simulator = 0, Racing = 1, SemiArcade = 2, Drift = 3, Fun = 4, Custom = 5 };
enum class SpeedUnits { KMH = 0, MPH = 1 };
// When the on-screen driving controls show: on a touch (a mouse press counts) until a driving
// key is used, always, or never.
enum class TouchMode { Auto = 0, Always = 1, Never = 2 };
// Steering by a left and a right button, or by a slider under the thumb.
enum class TouchLayout { Buttons = 0, Slider = 1 };
// Where the driving camera sits: behind the car near or far, on the bonnet, or orbiting the
// car as the player turns it.
enum class CameraView { ChaseNear = 0, ChaseFar = 1, Bonnet = 2, Orbit = 3 };

class VehicleSettings {
public:
    static constexpr const char* typeName() { return "VehicleSettings"; }
    static constexpr int kBehaviorCount = 6;

    static BehaviorType behaviorType;
    static SpeedUnits units;
    static bool touchControls;  // show the touch controls even without a touch screen
    static TouchMode touchMode;
    static TouchLayout touchLayout;
    static CameraView cameraView;
    static constexpr int kCameraViewCount = 4;
    static const char* cameraViewName(CameraView v);

    // The preset of the current behaviour type.
    static const HandlingPreset& preset() { return presets_[size_t(behaviorType)]; }
    static HandlingPreset& preset(BehaviorType t) { return presets_[size_t(t)]; }
    // Sets the behaviour by its number; other numbers are refused with a logged error.
    static bool setBehavior(int type);
    static const char* behaviorName(BehaviorType t);

    // Reads {"Simulator": {...}, "Drift": {...}, ...}; presets the table leaves out stay neutral.
    // An unknown name or a bad value throws DataError, and nothing changes.
    static void loadPresets(const JsonValue& table);
    // Tyre grip on a ground surface, as a share of the grip on a plain one: the surface is
    // the tag of what the wheel stands on ("Grass", "Dirt"); surfaces not in the table grip
    // fully. Reads {"Grass": {"grip": 0.8}, ...}.
    static float surfaceGrip(std::string_view surface) { return surfaceGrip(surfaceId(surface)); }
    static void loadSurfaces(const JsonValue& table);
    // Surfaces by number: a wheel resolves the name of its ground once, when the ground
    // changes, and reads the grip by number each step. A number holds for the whole process;
    // 0 is the plain ground ("").
    static int surfaceId(std::string_view surface);
    static float surfaceGrip(int id) { return surfaceGrips_[size_t(id)]; }
    // Neutral presets, Custom behaviour, km/h, touch controls off (tests start from here).
    static void reset();

    static void describe(TypeBuilder<VehicleSettings>& t);

private:
    static std::array<HandlingPreset, kBehaviorCount> presets_;
    static std::vector<std::string> surfaceNames_;
    static std::vector<float> surfaceGrips_;
};

}  // namespace skid

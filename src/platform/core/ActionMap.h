#pragma once
// The player's actions (steer, throttle, confirm, back ...) and what sets each off: keys,
// controller buttons and halves of controller axes. The faces put raw keys, buttons and axes
// into Input; the game reads actions through Input, so a rebinding changes what the car and
// every screen obey. The game gives the defaults (a data file) and the player's bindings.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skid {

// The actions the engine itself reads: the driver's (DriverInput) and the menus' (UiFocus).
namespace action {
inline constexpr const char* SteerLeft = "steerleft";
inline constexpr const char* SteerRight = "steerright";
inline constexpr const char* Throttle = "throttle";
inline constexpr const char* Brake = "brake";
inline constexpr const char* Handbrake = "handbrake";
inline constexpr const char* Reset = "reset";
inline constexpr const char* Camera = "camera";
inline constexpr const char* LookLeft = "lookleft";  // turns the orbiting camera
inline constexpr const char* LookRight = "lookright";
inline constexpr const char* Back = "back";  // pause in a run, back on a screen
inline constexpr const char* Confirm = "confirm";
inline constexpr const char* Up = "menuup";
inline constexpr const char* Down = "menudown";
inline constexpr const char* Left = "menuleft";
inline constexpr const char* Right = "menuright";
}  // namespace action

// One thing that sets an action off, written "key:left", "pad:a" (a controller button) or
// "axis:leftx-" (one half of a controller axis; triggers use "+").
struct ActionSource {
    enum class Kind { Key, Button, Axis };
    Kind kind = Kind::Key;
    std::string name;  // key name, controller button name or controller axis name
    int sign = 1;      // which half of an axis

    std::string text() const;
    // What the settings page shows: "LEFT", "PAD A", "LEFT STICK X-".
    std::string label() const;
    // Null when the text is not a source (an unknown key, button or axis name).
    static std::optional<ActionSource> parse(std::string_view text);
    bool operator==(const ActionSource&) const = default;
};

// How a controller axis's raw value becomes an action's strength: nothing inside the dead
// zone, then the rest raised to `curve` (above 1 gives finer control near the centre) and
// multiplied by `gain`, at most 1.
struct AxisTuning {
    float deadZone = 0.15f;
    float gain = 1;
    float curve = 1;
    float apply(float raw) const;  // raw 0..1 along the bound half

    // What each may be, in the data file and in the saved game.
    struct Range {
        float low, high;
    };
    static constexpr Range kDeadZone{0.0f, 0.95f}, kGain{0.1f, 5.0f}, kCurve{0.2f, 5.0f};
    // Each value within its range; a value that is not a number takes `fallback`'s.
    AxisTuning clamped(const AxisTuning& fallback) const;
    bool operator==(const AxisTuning&) const = default;
};

// What the settings page calls a controller axis: "L STICK X", "RT".
std::string padAxisLabel(std::string_view axis);

struct ActionBinding {
    std::string name;   // "steerleft"
    std::string label;  // "Steer left"
    std::string group;  // "drive" or "menu": actions of one group must not share a source
    std::vector<ActionSource> sources;
};

class JsonValue;

class ActionMap {
public:
    // The defaults from a bindings file: {"axes": {AXIS: {"deadzone", "gain", "curve"}},
    // "actions": [{"name", "label", "group", "sources": ["key:left", ...]}]}. Throws DataError
    // naming the field on a malformed file or an unknown source.
    void loadDefaults(const JsonValue& root);

    // The defaults, which also say which actions exist and in what order the settings list them.
    void setDefaults(std::vector<ActionBinding> actions, std::map<std::string, AxisTuning> axes);
    const std::vector<ActionBinding>& actions() const { return actions_; }
    const ActionBinding* find(std::string_view name) const;
    const std::vector<ActionSource>& defaultsOf(std::string_view name) const;
    bool isDefault(std::string_view name) const;

    // The player's binding of one action; unknown actions are ignored (false).
    bool bind(std::string_view name, std::vector<ActionSource> sources);
    // Every action's sources and every axis's tuning back to the defaults.
    void resetToDefaults();
    // Other actions of the same group as `name` that `source` already sets off.
    std::vector<std::string> conflicts(std::string_view name, const ActionSource& source) const;

    // A controller axis's tuning (the default tuning for an axis the data does not name), and
    // its default from the data.
    const AxisTuning& tuning(const std::string& axis) const;
    const AxisTuning& defaultTuning(const std::string& axis) const;
    void setTuning(const std::string& axis, const AxisTuning& t) { axes_[axis] = t; }

    // Sources as saved: "key:left,pad:dpleft,axis:leftx-"; reading skips what it cannot parse
    // and reports whether everything parsed.
    static std::string write(const std::vector<ActionSource>& sources);
    static bool read(std::string_view text, std::vector<ActionSource>& out);

private:
    ActionBinding* findMutable(std::string_view name);
    std::vector<ActionBinding> actions_;
    std::vector<ActionBinding> defaults_;
    std::map<std::string, AxisTuning> axes_, defaultAxes_;
};

}  // namespace skid

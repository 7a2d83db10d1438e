#pragma once
// The player's controls: the default bindings and axis tunings (assets/data/controls.json),
// then the player's own, kept in the saved game under "bind_<action>" ("key:k,pad:b,axis:leftx-";
// absent or empty: the default) and, per controller axis, "axis_<axis>" (its dead zone, gain and
// curve: "0.15,1,1.3"; absent or empty: the default). Loaded once at set-up into the engine's
// action map.
#include <string>
#include <string_view>

namespace skid {

class ActionMap;
class Engine;
class JsonValue;

class PlayerControls {
public:
    static constexpr const char* kKeyPrefix = "bind_";
    static constexpr const char* kAxisPrefix = "axis_";

    // The defaults from the data file, then the saved bindings. A saved binding that does
    // not parse (a damaged save, a source this build does not know) keeps what parsed, or
    // the default when nothing did, and says so in the log.
    static void load(Engine& engine, const JsonValue& defaults);
    static void applySaved(ActionMap& map);
    // Stores the action's current sources.
    static void save(const ActionMap& map, std::string_view action);
    // Stores a controller axis's current tuning.
    static void saveTuning(const ActionMap& map, const std::string& axis);
    // Every action and axis back to its default, in the map and in the saved game.
    static void resetAll(ActionMap& map);
};

}  // namespace skid

/*
 * Layers the player's saved bindings and axis tunings over the defaults in the engine's action
 * map. save() and saveTuning() write the text that applySaved() reads back, so the writing and
 * reading formats must change together. An empty stored string counts as no entry, which is how
 * resetAll() clears one.
 */
#include "shell/PlayerControls.h"

#include <cstdio>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/KeyNames.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace skid {

void PlayerControls::load(Engine& engine, const JsonValue& defaults) {
    // Defaults must be in the map first: applySaved() replaces only what was saved and falls back
    // on the default tunings.
    engine.input().actions().loadDefaults(defaults);
    applySaved(engine.input().actions());
}

void PlayerControls::applySaved(ActionMap& map) {
    // Walks a copy of the list, since bind() changes the map inside the loop.
    for (const ActionBinding& a : std::vector<ActionBinding>(map.actions())) {
        const std::string key = kKeyPrefix + a.name;
        std::string text = Prefs::store().getString(key);
        if (text.empty()) continue;
        std::vector<ActionSource> sources;
        bool whole = ActionMap::read(text, sources);
        if (!whole)
            logError("the saved binding " + key + " = \"" + text +
                     "\" has sources this game does not know; "
                     "they are left out (rebind the action in the settings to mend it)");
        if (!sources.empty()) map.bind(a.name, std::move(sources));
    }
    for (std::string_view name : padAxes()) {
        const std::string axis(name), key = kAxisPrefix + axis;
        const std::string text = Prefs::store().getString(key);
        if (text.empty()) continue;
        const AxisTuning& fallback = map.defaultTuning(axis);
        AxisTuning t = fallback;
        float* parts[] = {&t.deadZone, &t.gain, &t.curve};
        std::istringstream in(text);
        bool whole = true;
        // Reads "0.15,1,1.3" as three numbers with a comma demanded before the second and third,
        // stopping at the first mismatch. The end check after the loop rejects trailing text, as
        // in "0.15,1,1.3x".
        for (size_t i = 0; i < 3 && whole; ++i) {
            if (i > 0) whole = in.get() == ',';
            whole = whole && static_cast<bool>(in >> *parts[i]);
        }
        whole = whole && in.peek() == std::char_traits<char>::eof();
        // Out of its range (a hand-edited save) it takes the nearer end.
        AxisTuning kept = whole ? t.clamped(fallback) : fallback;
        // For a text that parsed, kept differs from t only when clamping moved a value, so a
        // tuning within range is set without a log entry.
        if (!whole || !(kept == t))
            logError("the saved tuning " + key + " = \"" + text + "\" is " +
                     (whole ? "out of range; the nearest good values are used"
                            : "not three numbers DEADZONE,GAIN,CURVE; the default is used") +
                     " (set it again in the settings)");
        map.setTuning(axis, kept);
    }
}

void PlayerControls::save(const ActionMap& map, std::string_view action) {
    const ActionBinding* a = map.find(action);
    // An action the map does not know stores nothing.
    if (!a) return;
    Prefs::store().setString(kKeyPrefix + a->name, ActionMap::write(a->sources));
}

void PlayerControls::saveTuning(const ActionMap& map, const std::string& axis) {
    const AxisTuning& t = map.tuning(axis);
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g,%g", double(t.deadZone), double(t.gain), double(t.curve));
    Prefs::store().setString(kAxisPrefix + axis, text);
}

void PlayerControls::resetAll(ActionMap& map) {
    map.resetToDefaults();
    // Only keys already present are blanked, so a reset adds no empty entries to the save.
    for (const ActionBinding& a : map.actions())
        if (Prefs::store().hasKey(kKeyPrefix + a.name)) Prefs::store().setString(kKeyPrefix + a.name, "");
    for (std::string_view axis : padAxes())
        if (Prefs::store().hasKey(kAxisPrefix + std::string(axis)))
            Prefs::store().setString(kAxisPrefix + std::string(axis), "");
}

}  // namespace skid

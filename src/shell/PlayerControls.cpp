#include "shell/PlayerControls.h"

#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace skid {

void PlayerControls::load(Engine& engine, const JsonValue& defaults) {
    engine.input().actions().loadDefaults(defaults);
    applySaved(engine.input().actions());
}

void PlayerControls::applySaved(ActionMap& map) {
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
}

void PlayerControls::save(const ActionMap& map, std::string_view action) {
    const ActionBinding* a = map.find(action);
    if (!a) return;
    Prefs::store().setString(kKeyPrefix + a->name, ActionMap::write(a->sources));
}

void PlayerControls::resetAll(ActionMap& map) {
    map.resetToDefaults();
    for (const ActionBinding& a : map.actions())
        if (Prefs::store().hasKey(kKeyPrefix + a.name)) Prefs::store().setString(kKeyPrefix + a.name, "");
}

}  // namespace skid

#include "shell/PlaySettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PreferenceStore.h"
#include "platform/vehicle/VehicleSettings.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"

namespace skid {

SKID_REGISTER_COMPONENT(PlaySettings)

namespace {
// Keys of the settings kept beside the sound switch.
constexpr const char* kTouchControls = "touchcontrols";
constexpr const char* kTouchLayout = "touchlayout";
const char* const kModeNames[] = {"AUTO", "ALWAYS", "NEVER"};
const char* const kLayoutNames[] = {"BUTTONS", "SLIDER"};

// Stored numbers are read back within their range: a bad save falls back to the first.
int stored(const char* key, int count) {
    int v = Prefs::store().getInt(key);
    return v >= 0 && v < count ? v : 0;
}

// A stored sound level, 0..1; absent or unreadable, full.
float level(const char* key) {
    float v = Prefs::store().getFloat(key, 1.0f);
    return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void PlaySettings::describe(TypeBuilder<PlaySettings>& t) {
    t.op("Open", &PlaySettings::Open)
        .op("Close", &PlaySettings::Close)
        .op("ToggleSound", &PlaySettings::ToggleSound)
        .op("NextControlsMode", &PlaySettings::NextControlsMode)
        .op("NextLayout", &PlaySettings::NextLayout)
        .op("NextQuality", &PlaySettings::NextQuality);
}

namespace {
// Before the menu's first run writes the switch, sound is on.
bool soundOn() {
    return !Prefs::store().hasKey(GameEnums::Sound) || Prefs::store().getInt(GameEnums::Sound) != 0;
}
}  // namespace

void PlaySettings::apply() {
    AudioListener::setVolume(soundOn() ? 1.0f : 0.0f);
    applyLevels();
    VehicleSettings::touchMode = TouchMode(stored(kTouchControls, 3));
    VehicleSettings::touchLayout = TouchLayout(stored(kTouchLayout, 2));
}

void PlaySettings::applyLevels() {
    AudioListener::setMasterLevel(level(kMasterLevelKey));
    AudioListener::setLevel(AudioBus::Music, level(kMusicLevelKey));
    AudioListener::setLevel(AudioBus::Effects, level(kEffectsLevelKey));
    AudioListener::setLevel(AudioBus::Engines, level(kEnginesLevelKey));
    AudioListener::setLevel(AudioBus::Ui, level(kUiLevelKey));
}

void PlaySettings::awake() {
    if (SettingsPopup) SettingsPopup->setActive(false);
    refresh();
}

void PlaySettings::Open() {
    Sound_Manager::playButton();
    refresh();
    if (SettingsPopup) SettingsPopup->setActive(true);
}

void PlaySettings::Close() {
    Sound_Manager::playButton();
    if (SettingsPopup) SettingsPopup->setActive(false);
}

void PlaySettings::ToggleSound() {
    bool on = !soundOn();
    Prefs::store().setInt(GameEnums::Sound, on ? 1 : 0);
    apply();
    Sound_Manager::playButton();
    refresh();
}

void PlaySettings::NextControlsMode() {
    Sound_Manager::playButton();
    Prefs::store().setInt(kTouchControls, (stored(kTouchControls, 3) + 1) % 3);
    apply();
    refresh();
}

void PlaySettings::NextLayout() {
    Sound_Manager::playButton();
    Prefs::store().setInt(kTouchLayout, (stored(kTouchLayout, 2) + 1) % 2);
    apply();
    refresh();
}

void PlaySettings::NextQuality() {
    Sound_Manager::playButton();
    RenderQuality& q = renderQuality(engine());
    q = RenderQuality((int(q) + 1) % 3);
    Prefs::store().setString(kQualityKey, qualityName(q));
    refresh();
}

void PlaySettings::refresh() {
    if (Text* t = QualityText.get()) {
        std::string name = qualityName(renderQuality(engine()));
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        t->text = name;
    }
    if (Text* t = SoundText.get()) t->text = soundOn() ? "ON" : "OFF";
    if (Text* t = ControlsText.get()) t->text = kModeNames[stored(kTouchControls, 3)];
    if (Text* t = LayoutText.get()) t->text = kLayoutNames[stored(kTouchLayout, 2)];
}

}  // namespace skid

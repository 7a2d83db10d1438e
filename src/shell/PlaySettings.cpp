/*
 * Treats the preference store as the source for sound, controls and layout: a handler writes its
 * key, apply() hands the stored values to the engine, and refresh() redraws the rows from the
 * store. Quality goes another way, since stepQuality() changes the engine's level directly and
 * stores its name. Display choices pass through applyDisplay() alone, which apply() does not call.
 */
#include "shell/PlaySettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PreferenceStore.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSettings.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"

namespace skid {

SKID_REGISTER_COMPONENT(PlaySettings)

namespace {
// Keys of the settings kept beside the sound switch.
constexpr const char* kTouchControls = "touchcontrols";
constexpr const char* kTouchLayout = "touchlayout";
// Both tables are indexed by the stored number, so their order must follow the enum values cast in
// apply(), and their lengths the counts 3 and 2 passed to stored().
const char* const kModeNames[] = {"AUTO", "ALWAYS", "NEVER"};
const char* const kLayoutNames[] = {"BUTTONS", "SLIDER"};

// Stored numbers are read back within their range: a bad save falls back to the first.
int stored(const char* key, int count) {
    int v = Prefs::store().getInt(key);
    // With a count of 3, a stored 2 is kept, while 3 or -1 becomes 0.
    return v >= 0 && v < count ? v : 0;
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

float PlaySettings::level(const char* key) {
    if (!Prefs::store().hasKey(key)) return 1;
    float v = Prefs::store().getFloat(key, 1);
    // The finite test has to come before the clamp, which would let a NaN through. A stored 1.7
    // becomes 1 and -0.2 becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void PlaySettings::applyDisplay(Engine& engine) {
    DisplaySettings& d = displaySettings(engine);
    d.fullscreen = Prefs::store().getInt(kFullscreenKey) != 0;
    // Vsync defaults to on, so an absent key has to be told apart from a stored 0.
    d.vsync = !Prefs::store().hasKey(kVsyncKey) || Prefs::store().getInt(kVsyncKey) != 0;
    d.frameCap = 60;
    // Zero is a real choice here, no cap, so the key's presence is checked before its value. A
    // stored 120 is taken; 75 is not in kFrameCaps and leaves the cap at 60.
    if (Prefs::store().hasKey(kFrameCapKey)) {
        int cap = Prefs::store().getInt(kFrameCapKey);
        for (int allowed : kFrameCaps)
            if (cap == allowed) d.frameCap = cap;
    }
}

void PlaySettings::apply() {
    AudioListener::setVolume(soundOn() ? 1.0f : 0.0f);
    applyLevels();
    colourBlindHud = Prefs::store().getInt(kHudPaletteKey) != 0;
    largeHudText = Prefs::store().getInt(kHudLargeTextKey) != 0;
    VehicleSettings::touchMode = TouchMode(stored(kTouchControls, 3));
    VehicleSettings::touchLayout = TouchLayout(stored(kTouchLayout, 2));
    VehicleSettings::cameraView = CameraView(stored(kCameraViewKey, VehicleSettings::kCameraViewCount));
    // The camera action steps the view while driving; the choice is kept.
    VehicleCamera::onViewChanged = [](CameraView v) { Prefs::store().setInt(kCameraViewKey, int(v)); };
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

void PlaySettings::update() {
    if (SettingsPopup && SettingsPopup->activeInHierarchy()) refresh();
}

void PlaySettings::Open() {
    Sound_Manager::playButton();
    // The rows are filled before the popup is shown, so it opens with current values.
    refresh();
    if (SettingsPopup) SettingsPopup->setActive(true);
}

void PlaySettings::Close() {
    Sound_Manager::playButton();
    if (SettingsPopup) SettingsPopup->setActive(false);
}

// The click is played after apply(), unlike in the other handlers: when sound is being switched
// on, the volume must be up before the click can be heard.
void PlaySettings::ToggleSound() {
    bool on = !soundOn();
    Prefs::store().setInt(GameEnums::Sound, on ? 1 : 0);
    apply();
    Sound_Manager::playButton();
    refresh();
}

void PlaySettings::NextControlsMode() {
    Sound_Manager::playButton();
    // Steps round the three modes: 2 goes back to 0. A bad save reads as 0 and so moves on to 1.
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
    stepQuality(engine());
    refresh();
}

void PlaySettings::stepQuality(Engine& engine) {
    RenderQuality& q = renderQuality(engine);
    // q refers to the engine's own setting, so this assignment takes effect there; the third level
    // wraps to the first.
    q = RenderQuality((int(q) + 1) % 3);
    Prefs::store().setString(kQualityKey, qualityName(q));
}

void PlaySettings::refresh() {
    if (Text* t = QualityText.get()) {
        std::string name = qualityName(renderQuality(engine()));
        // The cast matters because toupper() is undefined for negative char values. Only this
        // local copy is put in upper case.
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        t->text = name;
    }
    if (Text* t = SoundText.get()) t->text = soundOn() ? "ON" : "OFF";
    if (Text* t = ControlsText.get()) t->text = kModeNames[stored(kTouchControls, 3)];
    if (Text* t = LayoutText.get()) t->text = kLayoutNames[stored(kTouchLayout, 2)];
}

}  // namespace skid

/*
 * Drives the settings page: button and slider handlers change a preference, the action map or a
 * live setting, and the widgets are then redrawn from the state that resulted. Most handlers end
 * in refresh(), which copies state to widgets and stores nothing. Rebinding is the one job that
 * spans frames: Rebind marks a row as waiting, update polls for a press, and finishRebind binds
 * and saves it. listening_ and the focus suspension must change together, so every way out of a
 * wait goes through stopListening.
 */
#include "shell/SettingsPage.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/KeyNames.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiFocus.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSettings.h"
#include "shell/PlaySettings.h"
#include "shell/PlayerControls.h"
#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(SettingsPage)

namespace {

// The first two colours mark a chosen tab or camera view against the others; the last two mark a
// binding row at rest and one waiting for a press.
const Color kChosen = Color::hex(0x2fbf5b);
const Color kOther = Color::hex(0x5b6478);
const Color kRow = Color::hex(0x2d7ff9);
const Color kWaiting = Color::hex(0xff8a1f);

// Splits sources into two groups, keys and everything else, which is how finishRebind decides what
// a new source replaces.
bool isKey(const ActionSource& s) {
    return s.kind == ActionSource::Kind::Key;
}

// Joins the labels in binding order, so sources labelled A and B read "A · B". An action with no
// sources gives "-" rather than a blank button.
std::string sourcesText(const ActionBinding& a) {
    std::string out;
    for (const ActionSource& s : a.sources)
        out += (out.empty() ? "" : " \xC2\xB7 ") + s.label();  // a middle dot
    return out.empty() ? "-" : out;
}

// Does nothing for an empty handle or a button without an Image, so callers need not check their
// scene data.
void setFace(Handle<Button>& b, Color c) {
    if (Button* button = b.get())
        if (auto* img = button->object()->getComponent<Image>()) img->color = c;
}

const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}

// `fallback` is what an absent key counts as: with true, the first press stores 0. Only the store
// changes here; the caller still has to apply the setting.
void toggle(const char* key, bool fallback) {
    bool on = Prefs::store().hasKey(key) ? Prefs::store().getInt(key) != 0 : fallback;
    Prefs::store().setInt(key, on ? 0 : 1);
}

}  // namespace

void SettingsPage::describe(TypeBuilder<SettingsPage>& t) {
    t.op("Open", &SettingsPage::Open)
        .op("Close", &SettingsPage::Close)
        .op("ShowSection", &SettingsPage::ShowSection)
        .op("Rebind", &SettingsPage::Rebind)
        .op("ResetControls", &SettingsPage::ResetControls)
        .op("NextAxis", &SettingsPage::NextAxis)
        .op("SetTuning", &SettingsPage::SetTuning)
        .op("SetLevel", &SettingsPage::SetLevel)
        .op("SetCamera", &SettingsPage::SetCamera)
        .op("TogglePalette", &SettingsPage::TogglePalette)
        .op("ToggleLargeText", &SettingsPage::ToggleLargeText)
        .op("NextQuality", &SettingsPage::NextQuality)
        .op("ToggleFullscreen", &SettingsPage::ToggleFullscreen)
        .op("ToggleVsync", &SettingsPage::ToggleVsync)
        .op("NextFrameCap", &SettingsPage::NextFrameCap);
    t.field("section", [](const SettingsPage& p) { return FieldValue::ofNumber(p.section()); });
    t.field("listening", [](const SettingsPage& p) { return FieldValue::ofBool(p.listening()); });
    t.field("hint", [](const SettingsPage& p) { return FieldValue::ofText(p.hint_); });
    t.field("axis", [](const SettingsPage& p) { return FieldValue::ofText(p.tunedAxis()); });
}

void SettingsPage::awake() {
    if (SceneObject* p = Page.get()) p->setActive(false);
}

// Reopens on the section shown last. The old hint is cleared before ShowSection because that call
// redraws the hint, and the page is activated last, with its widgets already filled.
void SettingsPage::Open() {
    Sound_Manager::playButton();
    hint_.clear();
    hintIsConflict_ = false;
    ShowSection(section_);
    if (SceneObject* p = Page.get()) p->setActive(true);
}

void SettingsPage::Close() {
    // Without this a hidden page would keep the focus suspended and still take the next press as a
    // binding.
    stopListening();
    Sound_Manager::playButton();
    if (SceneObject* p = Page.get()) p->setActive(false);
}

// An index outside the sections is ignored. Changing section abandons a waiting rebind, so a press
// made on another tab cannot change a control.
void SettingsPage::ShowSection(int section) {
    if (section < 0 || section >= SectionCount) return;
    stopListening();
    section_ = section;
    for (int i = 0; i < SectionCount; ++i) {
        if (SceneObject* s = Sections[i].get()) s->setActive(i == section);
        setFace(Tabs[i], i == section ? kChosen : kOther);
        // The chosen tab is where the focus opens on this page.
        if (Button* b = Tabs[i].get()) b->focusFirst = i == section;
    }
    refresh();
}

// Arms one row; the binding itself happens later, in update. Pressing a different row while one
// waits moves the wait to the new row.
void SettingsPage::Rebind(int row) {
    if (row < 0 || size_t(row) >= ActionRows.size()) return;
    if (listening_ == row) {  // a second press on the waiting row: a touch player's cancel
        stopListening();
        refresh();
        return;
    }
    Sound_Manager::playButton();
    listening_ = row;
    // The press that starts the wait must not be read as the new binding. Begun in frame 100,
    // listening starts at frame 101, and update returns early until then.
    listenFrom_ = engine().time().frameCount + 1;
    hintIsConflict_ = false;
    if (const ActionBinding* a = engine().input().actions().find(ActionRows[size_t(row)].action))
        hint_ = "Press a key or controller button for " + a->label + " (Escape: keep it as it is)";
    // Stays suspended for as long as the row waits; stopListening lifts it.
    if (UiFocus* f = UiFocus::of(engine())) f->suspended = true;
    refresh();
}

// Ends the wait without touching hint_ or the widgets, so a caller that leaves the page visible
// has to redraw.
void SettingsPage::stopListening() {
    listening_ = -1;
    if (UiFocus* f = UiFocus::of(engine())) f->suspended = false;
}

void SettingsPage::update() {
    if (listening_ < 0 || engine().time().frameCount < listenFrom_) return;
    auto source = engine().input().sourcePressed();
    if (!source) return;
    // Tested before finishRebind, so Escape cancels with the old sources kept and can never be
    // bound from this page.
    if (source->kind == ActionSource::Kind::Key && source->name == "escape") {
        stopListening();
        hint_.clear();
        refresh();
        return;
    }
    finishRebind(*source);
}

// Needs a waiting row: listening_ indexes ActionRows here and must not be -1.
void SettingsPage::finishRebind(const ActionSource& source) {
    ActionMap& map = engine().input().actions();
    // Copied before stopListening, which resets listening_ to -1 and so loses the row.
    const std::string action = ActionRows[size_t(listening_)].action;
    stopListening();
    const ActionBinding* a = map.find(action);
    if (!a) return;
    // The new key takes the keyboard's place; a button or stick the controller's.
    std::vector<ActionSource> sources;
    // Keeps only sources of the other group. With keys W and Up and a button A bound, pressing key
    // Z drops W and Up and leaves Z, A.
    for (const ActionSource& s : a->sources)
        if (isKey(s) != isKey(source)) sources.push_back(s);
    sources.insert(sources.begin(), source);
    // Taken before bind changes the map entry that `a` points to.
    const std::string label = a->label;
    // The order matters: save reads the action from the map, so it must follow bind to store the
    // new sources.
    map.bind(action, std::move(sources));
    PlayerControls::save(map, action);
    Sound_Manager::playButton();
    // A clash does not undo the binding. The other actions keep the source too, and the hint names
    // them.
    std::vector<std::string> clash = map.conflicts(action, source);
    hintIsConflict_ = !clash.empty();
    if (clash.empty()) {
        hint_ = label + ": " + source.label();
    } else {
        std::string names;
        for (const std::string& c : clash)
            if (const ActionBinding* other = map.find(c)) names += (names.empty() ? "" : ", ") + other->label;
        hint_ = "! " + source.label() + " is also " + names + ": both now answer it";
    }
    refresh();
}

void SettingsPage::ResetControls() {
    // Ends a waiting rebind first, so a later press cannot land on the freshly reset controls.
    stopListening();
    Sound_Manager::playButton();
    PlayerControls::resetAll(engine().input().actions());
    hint_ = "Every action and axis is back on its defaults";
    hintIsConflict_ = false;
    refresh();
}

// The names are copied once into a static vector, so the returned reference stays valid after the
// call. padAxes() must not be empty, as its size is the divisor here and in NextAxis.
const std::string& SettingsPage::tunedAxis() const {
    static const std::vector<std::string> names(padAxes().begin(), padAxes().end());
    return names[axis_ % names.size()];
}

void SettingsPage::NextAxis() {
    Sound_Manager::playButton();
    axis_ = (axis_ + 1) % padAxes().size();
    refresh();
}

// Edits a copy of the axis's current tuning, so the two values not being moved are kept. A slider
// at 0.237 becomes 23.7, rounds to 24 and is set as 0.24.
void SettingsPage::SetTuning(int which) {
    if (which < 0 || which >= TuneCount) return;
    Slider* s = TuneRows[which].slider.get();
    if (!s) return;
    ActionMap& map = engine().input().actions();
    AxisTuning t = map.tuning(tunedAxis());
    // Kept to the steps the value is shown in: a dead zone in whole percent, the rest in
    // hundredths.
    float v = std::round(s->value() * 100) / 100;
    (which == DeadZone ? t.deadZone : which == Gain ? t.gain : t.curve) = v;
    // The clamped result may differ from the slider; the refresh below moves the slider to the
    // value the map holds.
    map.setTuning(tunedAxis(), t.clamped(map.defaultTuning(tunedAxis())));
    PlayerControls::saveTuning(map, tunedAxis());
    refresh();
}

// Updates only its own row's percentage instead of redrawing the page: 0.456 shows as "46%".
void SettingsPage::SetLevel(int row) {
    if (row < 0 || size_t(row) >= LevelRows.size()) return;
    LevelRow& r = LevelRows[size_t(row)];
    Slider* s = r.slider.get();
    if (!s) return;
    Prefs::store().setFloat(r.key.c_str(), std::clamp(s->value(), 0.0f, 1.0f));
    PlaySettings::apply();
    if (Text* t = r.value.get()) t->text = std::to_string(int(std::lround(s->value() * 100))) + "%";
}

void SettingsPage::SetCamera(int view) {
    if (view < 0 || view >= VehicleSettings::kCameraViewCount) return;
    Sound_Manager::playButton();
    Prefs::store().setInt(PlaySettings::kCameraViewKey, view);
    // The live view is set beside the stored one because refresh marks the chosen button from
    // cameraView, not from the store.
    VehicleSettings::cameraView = CameraView(view);
    if (VehicleCamera* cam = VehicleCamera::instance.get()) cam->snap();
    refresh();
}

void SettingsPage::TogglePalette() {
    Sound_Manager::playButton();
    toggle(PlaySettings::kHudPaletteKey, false);
    // Must come between the two calls around it: toggle writes only the store, while refresh reads
    // the live flag.
    PlaySettings::apply();
    refresh();
}

void SettingsPage::ToggleLargeText() {
    Sound_Manager::playButton();
    toggle(PlaySettings::kHudLargeTextKey, false);
    PlaySettings::apply();
    refresh();
}

void SettingsPage::NextQuality() {
    Sound_Manager::playButton();
    PlaySettings::stepQuality(engine());
    refresh();
}

void SettingsPage::ToggleFullscreen() {
    Sound_Manager::playButton();
    // From what the window shows now: F11 may have changed it since.
    Prefs::store().setInt(PlaySettings::kFullscreenKey, displaySettings(engine()).fullscreen ? 0 : 1);
    PlaySettings::applyDisplay(engine());
    refresh();
}

void SettingsPage::ToggleVsync() {
    Sound_Manager::playButton();
    // Vsync counts as on until stored otherwise, so the first press turns it off.
    toggle(PlaySettings::kVsyncKey, true);
    PlaySettings::applyDisplay(engine());
    refresh();
}

// Steps through kFrameCaps from the cap in force, wrapping from the last entry to the first. A cap
// that is not in the table goes to entry 1, so the table needs at least two entries.
void SettingsPage::NextFrameCap() {
    Sound_Manager::playButton();
    const int now = displaySettings(engine()).frameCap;
    const int n = int(std::size(PlaySettings::kFrameCaps));
    int next = PlaySettings::kFrameCaps[1];
    for (int i = 0; i < n; ++i)
        if (PlaySettings::kFrameCaps[i] == now) next = PlaySettings::kFrameCaps[(i + 1) % n];
    Prefs::store().setInt(PlaySettings::kFrameCapKey, next);
    PlaySettings::applyDisplay(engine());
    refresh();
}

void SettingsPage::refreshControls() {
    const ActionMap& map = engine().input().actions();
    for (size_t i = 0; i < ActionRows.size(); ++i) {
        ActionRow& r = ActionRows[i];
        const ActionBinding* a = map.find(r.action);
        // A row whose action the map does not know keeps the text and colour it had.
        if (!a) continue;
        bool waiting = int(i) == listening_;
        if (Text* t = r.value.get()) t->text = waiting ? "PRESS A KEY OR BUTTON..." : sourcesText(*a);
        setFace(r.button, waiting ? kWaiting : kRow);
        // A mark (not only a colour) on every action that shares a source with another.
        bool shares = false;
        // Asks about each source in turn, and one shared source is enough to show the mark.
        for (const ActionSource& s : a->sources) shares = shares || !map.conflicts(r.action, s).empty();
        if (Image* w = r.warning.get()) w->object()->setActive(shares);
    }
    const AxisTuning& tuning = map.tuning(tunedAxis());
    if (Text* t = AxisText.get()) t->text = padAxisLabel(tunedAxis());
    // Must stay in the order of the Tune enum, since the loop uses one index for values and rows.
    const float values[TuneCount] = {tuning.deadZone, tuning.gain, tuning.curve};
    for (int i = 0; i < TuneCount; ++i) {
        if (Slider* sl = TuneRows[i].slider.get()) sl->setValue(values[i], false);
        char text[16];
        // A dead zone of 0.15 reads "15%", a gain of 1.25 reads "1.25x" and a curve of 1.5 reads
        // "1.50".
        if (i == DeadZone)
            std::snprintf(text, sizeof text, "%d%%", int(std::lround(values[i] * 100)));
        else
            std::snprintf(text, sizeof text, i == Gain ? "%.2fx" : "%.2f", double(values[i]));
        if (Text* t = TuneRows[i].value.get()) t->text = text;
    }
    if (Text* t = ControlsHint.get()) {
        t->text = hint_.empty() ? "Choose an action, then press its new key or button" : hint_;
        t->color = hintIsConflict_ ? Color::hex(0xffb000) : Color{1, 1, 1, 0.85f};
    }
}

void SettingsPage::refresh() {
    refreshControls();
    for (size_t i = 0; i < LevelRows.size(); ++i) {
        LevelRow& r = LevelRows[i];
        float v = PlaySettings::level(r.key.c_str());
        if (Slider* s = r.slider.get()) s->setValue(v, false);
        if (Text* t = r.value.get()) t->text = std::to_string(int(std::lround(v * 100))) + "%";
    }
    // CameraButtons has four slots, so kCameraViewCount must not exceed 4.
    for (int v = 0; v < VehicleSettings::kCameraViewCount; ++v) {
        bool chosen = int(VehicleSettings::cameraView) == v;
        setFace(CameraButtons[v], chosen ? kChosen : kOther);
        if (Button* b = CameraButtons[v].get())
            if (auto* t = b->object()->getComponentInChildren<Text>()) {
                // Built from the plain view name each time, so the marks do not pile up over
                // repeated redraws.
                std::string name = VehicleSettings::cameraViewName(CameraView(v));
                t->text = chosen ? "\xC2\xBB " + name + " \xC2\xAB" : name;  // » chosen «
            }
    }
    if (Text* t = PaletteText.get())
        t->text = PlaySettings::colourBlindHud ? "COLOUR-BLIND SAFE" : "STANDARD";
    if (Text* t = LargeTextText.get()) t->text = onOff(PlaySettings::largeHudText);
    if (Text* t = QualityText.get()) {
        std::string name = qualityName(renderQuality(engine()));
        // The cast matters: toupper is undefined for a negative char other than EOF.
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        t->text = name;
    }
    const DisplaySettings& d = displaySettings(engine());
    if (Text* t = FullscreenText.get()) t->text = onOff(d.fullscreen);
    if (Text* t = VsyncText.get()) t->text = onOff(d.vsync);
    // A cap of zero or below means no limit and reads "NONE".
    if (Text* t = CapText.get()) t->text = d.frameCap > 0 ? std::to_string(d.frameCap) + " FPS" : "NONE";
}

}  // namespace skid

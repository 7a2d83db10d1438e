#pragma once
// The settings page, opened from the menu's settings and from the pause page: controls
// (rebind an action by pressing the new key or button, conflicts shown, reset), sound levels,
// the driving camera, the HUD's colour-blind palette and larger text, and the display
// (quality, full screen, vsync, frame-rate cap). Every choice takes effect at once and is
// stored at once (PlaySettings holds the keys). Made by the scene builders, one per scene
// that offers it; the page runs in unscaled time, so it works over a paused run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace skid {

struct ActionSource;

class SettingsPage : public ComponentOf<SettingsPage> {
    SKID_COMPONENT(SettingsPage)
public:
    enum Section { Controls = 0, Sound = 1, Camera = 2, Hud = 3, Display = 4, SectionCount = 5 };

    // Scene data.
    Handle<SceneObject> Page;  // the page's root, hidden until opened
    Handle<Button> Tabs[SectionCount];
    Handle<SceneObject> Sections[SectionCount];
    struct ActionRow {
        std::string action;
        Handle<Button> button;  // its face shows the bound sources
        Handle<Text> value;
        Handle<Image> warning;  // a warning mark: this action shares a source
    };
    std::vector<ActionRow> ActionRows;
    Handle<Text> ControlsHint;  // what a rebinding waits for, or the conflict it made
    // A controller axis's tuning: the axis shown (its button steps to the next), then its dead
    // zone, gain and curve on sliders, each with its value beside it.
    enum Tune { DeadZone = 0, Gain = 1, Curve = 2, TuneCount = 3 };
    Handle<Text> AxisText;
    struct TuneRow {
        Handle<Slider> slider;
        Handle<Text> value;
    };
    TuneRow TuneRows[TuneCount];
    struct LevelRow {
        std::string key;
        Handle<Slider> slider;
        Handle<Text> value;
    };
    std::vector<LevelRow> LevelRows;
    Handle<Button> CameraButtons[4];
    Handle<Text> PaletteText, LargeTextText, QualityText, FullscreenText, VsyncText, CapText;

    void awake() override;
    void update() override;

    void Open();
    void Close();
    void ShowSection(int section);
    // Starts listening for the new key or button of ActionRows[row] (again: stops listening).
    void Rebind(int row);
    void ResetControls();
    void NextAxis();
    void SetTuning(int which);  // from its slider
    void SetLevel(int row);     // from its slider
    void SetCamera(int view);
    void TogglePalette();
    void ToggleLargeText();
    void NextQuality();
    void ToggleFullscreen();
    void ToggleVsync();
    void NextFrameCap();

    bool listening() const { return listening_ >= 0; }
    int section() const { return section_; }
    const std::string& tunedAxis() const;
    static void describe(TypeBuilder<SettingsPage>& t);

private:
    void refresh();
    void refreshControls();
    void finishRebind(const ActionSource& source);
    void stopListening();

    int section_ = Controls;
    size_t axis_ = 0;          // the axis the tuning rows show, in padAxes()
    int listening_ = -1;       // the row waiting for its key
    uint64_t listenFrom_ = 0;  // the frame after the press that began it
    std::string hint_;
    bool hintIsConflict_ = false;
};

}  // namespace skid

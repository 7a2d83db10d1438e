#pragma once
// The settings a player can change away from the main menu (the garage's gear button, later
// the pause page): the sound switch, how the on-screen driving controls show and which
// layout they take, and the graphics quality. Every change is stored at once; apply() hands the stored values
// to the engine, and every driving scene calls it when it is built.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

class PlaySettings : public ComponentOf<PlaySettings> {
    SKID_COMPONENT(PlaySettings)
public:
    // Scene data.
    Handle<SceneObject> SettingsPopup;
    Handle<Text> SoundText, ControlsText, LayoutText, QualityText;
    static constexpr const char* kQualityKey = "renderquality";  // low, medium or high
    // Sound levels, floats 0..1 (absent: 1). The settings page's sliders store them; apply()
    // hands them to the mixer's buses, under the sound switch, which still mutes everything.
    static constexpr const char* kMasterLevelKey = "volumemaster";
    static constexpr const char* kMusicLevelKey = "volumemusic";
    static constexpr const char* kEffectsLevelKey = "volumeeffects";
    static constexpr const char* kEnginesLevelKey = "volumeengines";
    static constexpr const char* kUiLevelKey = "volumeui";
    // The driving camera's view: 0 chase near, 1 chase far, 2 bonnet, 3 orbit.
    static constexpr const char* kCameraViewKey = "cameraview";
    // The HUD: 1 for the colour-blind-safe palette (shapes beside colours), 1 for larger text.
    static constexpr const char* kHudPaletteKey = "hudpalette";
    static constexpr const char* kHudLargeTextKey = "hudlargetext";
    // The display: 1 full screen (absent: 0), vsync (absent: 1), the frame-rate cap in frames a
    // second, 30, 60, 120 or 0 for none (absent: 60).
    static constexpr const char* kFullscreenKey = "fullscreen";
    static constexpr const char* kVsyncKey = "vsync";
    static constexpr const char* kFrameCapKey = "framecap";
    static constexpr int kFrameCaps[] = {30, 60, 120, 0};

    // The HUD's look as stored, for the HUD to follow while it is shown.
    static inline bool colourBlindHud = false;
    static inline bool largeHudText = false;
    // A sound level as stored (0..1, absent 1).
    static float level(const char* key);
    // Hands the stored display choices to the window face.
    static void applyDisplay(Engine& engine);

    // Reads the stored settings into the audio listener (the sound switch and the levels) and
    // the vehicle settings.
    static void apply();
    // Only the sound levels (the start of the game, before the menu plays its music).
    static void applyLevels();

    void awake() override;
    // While the popup shows: the settings page over it may have changed what its rows say.
    void update() override;
    void Open();
    void Close();
    void ToggleSound();
    void NextControlsMode();  // auto, always, never
    void NextLayout();        // buttons, slider
    void NextQuality();       // low, medium, high
    // Shared with the settings page: steps the graphics level and stores it.
    static void stepQuality(Engine& engine);

    static void describe(TypeBuilder<PlaySettings>& t);

private:
    void refresh();
};

}  // namespace skid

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

    // Reads the stored settings into the audio listener (the sound switch and the levels) and
    // the vehicle settings.
    static void apply();
    // Only the sound levels (the start of the game, before the menu plays its music).
    static void applyLevels();

    void awake() override;
    void Open();
    void Close();
    void ToggleSound();
    void NextControlsMode();  // auto, always, never
    void NextLayout();        // buttons, slider
    void NextQuality();       // low, medium, high

    static void describe(TypeBuilder<PlaySettings>& t);

private:
    void refresh();
};

}  // namespace skid

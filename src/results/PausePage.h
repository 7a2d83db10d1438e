#pragma once
// The pause page of the gameplay scene, the object Playarea holds as `pausePage`: while it is
// shown the game stands still (time scale 0; the UI keeps working). It shows the wallet and
// the run's distance, drift and air time, and offers Continue, Retry, Home, the km/h-mph
// switch, the handling-preset dropdown, the ghost's switch and the coin and gem buttons. Made
// hidden by the HUD builder.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace skid {

class PausePage : public ComponentOf<PausePage> {
    SKID_COMPONENT(PausePage)
public:
    static Handle<PausePage> instance;
    Handle<Text> totalCoinsText, totalGemsText;
    Handle<Text> distanceText, driftText, jumpText;
    Handle<SceneObject> kmsBtn, miBtn;
    Handle<Dropdown> m_Dropdown;
    Handle<Text> ghostText;  // the GHOST switch's caption: "GHOST ON" or "GHOST OFF"

    void awake() override { instance = this; }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void ContinueBtnclicked();
    void RetryBtnClicked();
    void HomeBtnClcked();
    void MoreGamesClicked() {}
    void ConvertUnits(const std::string& unitName);
    void WatchVideoToEarnCoinsBtn();
    void WatchVideoToEarnGems();
    void CarBehaviourSet();
    void UpdateCoinsText();
    void AssignDashboardDetails();
    // Shows or hides the best run's ghost, now and in later runs (kept in the saved game).
    void ToggleGhost();

    // Distance in kilometres with two decimals ("12.50").
    static std::string distanceF2(float km);
    static void describe(TypeBuilder<PausePage>& t);

private:
    // The handling list opens on the preset in use.
    void showBehaviour();
    void showUnits();
    void showGhost();
};

}  // namespace skid

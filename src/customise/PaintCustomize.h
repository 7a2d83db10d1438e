#pragma once
// Sells paint for the four zones of the current car. A zone's footer appears with the first
// press on its picker; Install buys the previewed colour when the coins cover the price.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

class PaintCustomize : public ComponentOf<PaintCustomize> {
    SKID_COMPONENT(PaintCustomize)
public:
    static Handle<PaintCustomize> _instance;
    int fullBodyPaintCost = 0, bodyPaintCost = 0, topPaintCost = 0, engineDoorPaintCost = 0;
    Handle<SceneObject> fullBoodyConfirmationWindow, fullBodyConfirmationStrip;
    Handle<SceneObject> bodyConfirmationWindow, bodyConfirmationStrip;
    Handle<SceneObject> topConfirmationWindow, topConfirmationStrip;
    Handle<SceneObject> engineDoorConfirmationWindow, engineDoorConfirmationStrip;
    Handle<SceneObject> fullbodyCustomizeFooter, bodyCustomizeFooter, topCustomizeFooter,
        engineDoorCustomizeFooter;
    int totalCoins = 0;
    int remainingCoins = 0;
    Handle<Text> fullBodyCostText, bodyCostText, carTopCostText, carEngineCostText;
    Handle<Text> totalcoins_FullBodyText, totalCoins_Bodytext, totalCoins_cartoptext,
        totalCoins_carEngineText;

    void awake() override { _instance = this; }
    void start() override;
    void onEnable() override;
    void update() override;

    void FullBody_InstallBtnClicked();
    void FullBody_YesBtnClicked();
    void FullBody_NoBtnClicked();
    void Body_InstallBtnClicked();
    void Body_YesBtnClicked();
    void Body_NoBtnClicked();
    void CarTop_InstallBtnClicked();
    void Top_YesBtnClicked();
    void Top_NoBtnClicked();
    void CarEngine_InstallBtnClicked();
    void Engine_YesBtnClicked();
    void Engine_NoBtnClicked();

    static void describe(TypeBuilder<PaintCustomize>& t);

    struct Zone;  // one paint zone's price, controls, flag and record

private:
    void buy(const Zone& z);
    void no(const Zone& z);
    void showBalances();
};

// Closes a confirmation window: the strip folds to nothing and the window hides.
void closeConfirmation(const Handle<SceneObject>& window, const Handle<SceneObject>& strip);

}  // namespace skid

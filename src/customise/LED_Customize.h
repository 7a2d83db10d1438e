/*
 * Declares a component that reads the balance when enabled, checks on each update whether the
 * previewed LED colour is already bought, and sells it on a press.
 */
#pragma once
// The LED page's shop: Install buys the strip's colour for the current car.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

class LED_Customize : public ComponentOf<LED_Customize> {
    SKID_COMPONENT(LED_Customize)
public:
    static Handle<LED_Customize> _instance;
    Handle<SceneObject> footer;
    Handle<SceneObject> confirmationWindow, confirmationStrip;
    int ledCost = 0;
    // Copies of the wallet's balance. Payment goes through the wallet itself, and remainingCoins
    // changes only after a paid sale.
    int totalCoins = 0, remainingCoins = 0;
    Handle<Text> ledCostText, totalCoinsText;

    void awake() override { _instance = this; }
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void InstallBtnClicked();
    void YesBtnClicked();
    void NoBtnClicked();
    static void describe(TypeBuilder<LED_Customize>& t);

private:
    bool previewIsBought() const;
};

}  // namespace skid

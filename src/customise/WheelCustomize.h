#pragma once
// The wheels page: one button per catalogue model. A press fits the model at once as a
// preview and shows its price; Install buys it for the current car.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace skid {

class WheelCustomize : public ComponentOf<WheelCustomize> {
    SKID_COMPONENT(WheelCustomize)
public:
    static Handle<WheelCustomize> _instance;
    std::vector<int> wheelPrice;  // per catalogue index
    int wheelIndex = 0;
    Handle<Text> wheelPriceText, confirmation_PriceOfWheelText, TotalMoneyText;
    Handle<SceneObject> ConfirmationWindow, confirmationStrip;
    int TotalCoins = 0;
    int remainingCoins = 0;
    static inline int purchasedWheelIndex = 0;
    Handle<Image> selectedIcon;
    std::vector<Handle<SceneObject>> wheelSelectBtnAry;
    Handle<SceneObject> installBtn;  // says when the chosen wheel is the car's own

    void awake() override { _instance = this; }
    void onEnable() override;
    void update() override;
    void ChangeWheel(int wheelNum);
    void InstallWheelBtnClicked();
    void YesBtnClicked();
    void NoBtnClicked();
    void SetImgPos();
    static void describe(TypeBuilder<WheelCustomize>& t);

private:
    Sequence moveIcon(double firstWait, int button);
    void placeIcon(int button);
    bool previewIsBought() const;
};

}  // namespace skid

#pragma once
// The vinyl lists: ButtonScrollManager steps one list with two arrows, previewing each design
// on the car with its price; VinylPaintingCustomize holds the install controls the lists share.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

enum class ScrollType : int { Wheels = 0, PlainVinyl = 1, ColorfulVinyl = 2, CamouflageVinyl = 3 };

class ButtonScrollManager : public ComponentOf<ButtonScrollManager> {
    SKID_COMPONENT(ButtonScrollManager)
public:
    static Handle<ButtonScrollManager> _instance;
    Handle<SceneObject> contentObj;
    static inline int scrollIndex = 0;  // the list position; 0 is "no vinyl"
    std::vector<float> pos;             // the content's local y per position
    Handle<SceneObject> rotator;
    std::vector<int> plainVinylCost{200, 300, 500, 600, 800, 1000, 1200, 1500, 1800, 2000, 2500, 3000};
    std::vector<int> ColorVinylCost{500, 700, 900, 1000, 1250, 1350, 1500, 1700, 1800, 2000, 2500, 3000};
    std::vector<int> CamouflageVinylCost{500,  800,  1000, 1200, 1500, 1800,
                                         2000, 2200, 2400, 2500, 2800, 3000};
    Handle<SceneObject> VinylCostText;
    Handle<SceneObject> confirmationWindow, confirmationStrip;
    Handle<SceneObject> totalCoinsText, vinylCost;
    Handle<SceneObject> InstallBtn;
    int remainingCoins = 0;
    Handle<SceneObject> NextBtn, PrevBtn;
    int totalMaterials = 12;
    ScrollType scrollType = ScrollType::PlainVinyl;

    void awake() override { _instance = this; }
    void onEnable() override;
    void start() override;
    void update() override;
    void NextbtnClicked();
    void PrevBtnClicked();
    void CheckButtonVisibility();
    void PlainViyl_InstallBtnClicked();
    void PlainVinyl_YesBtnClicked();
    void PlainVinyl_NoBtnClicked();
    void CamouflageVinyl_InstallBtnClicked();
    void CamouflageVinyl_YesBtnClicked();
    void Camouflage_NoBtnClicked();
    // The price of list position n (from 1); the first design takes the first price.
    int priceAt(const std::vector<int>& prices, int position) const;
    static void describe(TypeBuilder<ButtonScrollManager>& t);

private:
    void SetCostDetails();
    bool pay(int price);
    int recorded() const;
    void moveContent();
};

class VinylPaintingCustomize : public ComponentOf<VinylPaintingCustomize> {
    SKID_COMPONENT(VinylPaintingCustomize)
public:
    static Handle<VinylPaintingCustomize> _instance;
    int totalCoins = 0, remainingCoins = 0;
    Handle<Text> plaintotalCoinsText, camouflagetotalCoinsText, plainVinylCosttext, camouflageVinylCost;
    Handle<SceneObject> plainVinylInstallBtn, plainVinylInstallCost, camouflageVinylInstallBtn,
        camouflageVinylInstallCost;
    void awake() override { _instance = this; }
    void start() override;
    static void describe(TypeBuilder<VinylPaintingCustomize>& t);
};

}  // namespace skid

#pragma once
// The car's repair control on the driving screen: a rewarded video (reward code 12) undoes
// the player car's damage. Made by the HUD builder on its repair button's panel.
#include "platform/core/Component.h"

namespace skid {

class VehicleCustomizerPanel : public ComponentOf<VehicleCustomizerPanel> {
    SKID_COMPONENT(VehicleCustomizerPanel)
public:
    static Handle<VehicleCustomizerPanel> instance;

    void awake() override { instance = this; }
    void onDestroy() override;
    void RepairCar();
    void videorepairreward();

    static void describe(TypeBuilder<VehicleCustomizerPanel>& t);
};

}  // namespace skid

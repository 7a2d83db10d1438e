/*
 * Splits the repair in two: RepairCar() only asks for the rewarded video, and videorepairreward()
 * later mends the active player vehicle and then reports the reward as granted. With no AdManager,
 * RepairCar() does nothing.
 */
#include "gameplay/VehicleCustomizerPanel.h"

#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleTuning.h"
#include "shell/AdManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleCustomizerPanel)

Handle<VehicleCustomizerPanel> VehicleCustomizerPanel::instance;

void VehicleCustomizerPanel::describe(TypeBuilder<VehicleCustomizerPanel>& t) {
    t.op("RepairCar", &VehicleCustomizerPanel::RepairCar)
        .op("videorepairreward", &VehicleCustomizerPanel::videorepairreward);
    t.instance(&VehicleCustomizerPanel::instance);
}

void VehicleCustomizerPanel::onDestroy() {
    // A newer panel's awake() may already have replaced instance, so only the panel it still
    // points to clears it.
    if (instance.get() == this) instance.reset();
}

void VehicleCustomizerPanel::RepairCar() {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(RewardCode::Repair);
}

void VehicleCustomizerPanel::videorepairreward() {
    VehicleTuning::repair(VehicleRegistry::activePlayerVehicle());
    AdManager::rewardGranted();
}

}  // namespace skid

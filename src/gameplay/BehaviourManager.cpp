/*
 * Writes the drift or custom preset into the static VehicleSettings::behaviorType, so the last
 * writer decides the handling. SelectBehavior turns index into selectedBehaviorIndex, and
 * InitBehavior applies that through one of the two setters. Each setter then points index at the
 * other preset.
 */
#include "gameplay/BehaviourManager.h"

#include "platform/vehicle/VehicleSettings.h"

namespace skid {

SKID_REGISTER_COMPONENT(BehaviourManager)

Handle<BehaviourManager> BehaviourManager::Instance;

void BehaviourManager::describe(TypeBuilder<BehaviourManager>& t) {
    t.op("SelectBehavior", &BehaviourManager::SelectBehavior)
        .op("InitBehavior", &BehaviourManager::InitBehavior)
        .op("SetBehaviourToDrift", &BehaviourManager::SetBehaviourToDrift)
        .op("SetBehaviourToCustom", &BehaviourManager::SetBehaviourToCustom);
    t.field("selectedBehaviorIndex", &BehaviourManager::selectedBehaviorIndex)
        .field("index", [](const BehaviourManager& b) { return FieldValue::ofNumber(b.index); });
    t.instance(&BehaviourManager::Instance);
}

void BehaviourManager::onDestroy() {
    // A newer object may have taken the slot in awake, so only its present holder clears it.
    if (Instance.get() == this) Instance.reset();
}

void BehaviourManager::SelectBehavior() {
    // From the initial 0 the first toggle picks drift, whose setter leaves index at 1; the second
    // then picks custom and leaves 0.
    selectedBehaviorIndex = index != 0 ? 1 : 0;
    InitBehavior();
}

void BehaviourManager::InitBehavior() {
    if (selectedBehaviorIndex == 1)
        SetBehaviourToCustom();
    else if (selectedBehaviorIndex == 0)
        SetBehaviourToDrift();
}

void BehaviourManager::SetBehaviourToDrift() {
    VehicleSettings::behaviorType = BehaviorType::Drift;
    index = 1;
}

void BehaviourManager::SetBehaviourToCustom() {
    VehicleSettings::behaviorType = BehaviorType::Custom;
    index = 0;
}

}  // namespace skid

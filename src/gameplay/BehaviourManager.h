#pragma once
// Switches the global handling preset between drift and custom handling: a toggle, and two
// direct controls that keep the toggle in step. The pause page's dropdown writes the same
// setting. Nothing is saved.
#include "platform/core/Component.h"

namespace skid {

class BehaviourManager : public ComponentOf<BehaviourManager> {
    SKID_COMPONENT(BehaviourManager)
public:
    static Handle<BehaviourManager> Instance;
    int selectedBehaviorIndex = 0;  // 0 Drift, 1 Custom

    void awake() override { Instance = this; }
    void onDestroy() override;
    void SelectBehavior();
    void InitBehavior();
    void SetBehaviourToDrift();
    void SetBehaviourToCustom();

    static void describe(TypeBuilder<BehaviourManager>& t);

private:
    int index = 0;  // what the next toggle selects: 0 Drift, 1 Custom
};

}  // namespace skid

#pragma once
// The roof sensor of the player car, on the car's "Flipcheck" mount with its up axis away
// from the roof: while something touches the roof it ends any jump and, 1.25 s later, steps
// the automatic righting (VehicleRecovery::flipResetCar) once per touching frame.
#include "platform/core/Component.h"

namespace skid {

class Flipcheck : public ComponentOf<Flipcheck> {
    SKID_COMPONENT(Flipcheck)
public:
    static Handle<Flipcheck> instance;
    bool hit = false;        // the last ray test touched something
    bool carfliped = false;  // a righting step is pending

    void start() override { instance = this; }
    void update() override;
    void onDestroy() override;
    void callflipreset();

    static void describe(TypeBuilder<Flipcheck>& t);
};

}  // namespace skid

#pragma once
// The ground sensor of the player car, on a child object of the car whose up axis
// points at the ground under it: every frame a 1-unit ray along that axis tells whether the
// car is airborne, for jump scoring and to stop drift counting.
#include "platform/core/Component.h"

namespace skid {

class Basecheck : public ComponentOf<Basecheck> {
    SKID_COMPONENT(Basecheck)
public:
    bool hit = false;  // the last ray test found ground

    void update() override;
    void Checklanded();
    void closejump();

    static void describe(TypeBuilder<Basecheck>& t);
};

}  // namespace skid

#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

// Makes a button punch its scale, over and over, starting a moment after it first shows.
class ButtonHighLightScript : public ComponentOf<ButtonHighLightScript> {
    SKID_COMPONENT(ButtonHighLightScript)
public:
    float changeAmount = 0.1f;
    float totalTime = 0.25f;
    float delayTime = 2.0f;

    void start() override;
    static void describe(TypeBuilder<ButtonHighLightScript>& t) {
        t.field("changeAmount", &ButtonHighLightScript::changeAmount);
    }

private:
    Sequence highlight();
};

}  // namespace skid

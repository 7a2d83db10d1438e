#include "garage/ButtonHighLightScript.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace skid {

SKID_REGISTER_COMPONENT(ButtonHighLightScript)

void ButtonHighLightScript::start() {
    startSequence(highlight(), "highlight");
}

Sequence ButtonHighLightScript::highlight() {
    co_await waitSeconds(delayTime);
    // A button scaled by its layout would end up the wrong size: only a plain one pulses.
    if (transform().localScale == Vec3::one())
        Tween::punchScale(*object(), {changeAmount, changeAmount, changeAmount}, 2.0 * totalTime)
            .local()
            .loop(LoopType::Loop);
}

}  // namespace skid

#pragma once
// A trigger volume of the scenery under a crane: when the walking figure "char_anim" enters
// it, the hanging parts get bodies and fall, and the crane lets go of its rope. 7 s later the
// fallen parts are taken away and hung up again, so the next pass of the figure drops them
// once more; entries while they are down only tell the crane.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class CraneOperator;
class Rigidbody;

class BreakTrigger : public ComponentOf<BreakTrigger> {
    SKID_COMPONENT(BreakTrigger)
public:
    std::vector<Handle<SceneObject>> Body;  // the parts that fall
    int Mass = 1;
    Handle<CraneOperator> crane;
    Handle<Rigidbody> rb;  // the last body added; empty until the trigger has fired
    int drops = 0;         // times the parts were let fall (tests)

    void onTriggerEnter(Collider& other) override;
    void DestroyBody();
    static void describe(TypeBuilder<BreakTrigger>& t);

private:
    struct Hung {
        Handle<SceneObject> parent;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Hung> hung_;  // where each part hangs, taken when it first falls
    bool down_ = false;       // the parts are falling or lying on the ground
};

}  // namespace skid

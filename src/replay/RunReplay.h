#pragma once
// The gameplay scene's way into the replay viewer: the REPLAY buttons of the level-complete
// and fail panels play the run just recorded, on a car of its own, while the player's car
// waits out of sight; leaving puts the player's car back as it was and the panel in front
// again. The buttons show only once there is a run to watch. Made with the viewer by the
// gameplay scene builder.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace skid {

class RunReplay : public ComponentOf<RunReplay> {
    SKID_COMPONENT(RunReplay)
public:
    std::vector<Handle<Button>> replayButtons;  // scene data: on the results panels

    // True when the run just driven can be watched (it is recorded and over).
    static bool runToWatch();
    void WatchRun();

    void update() override;
    static void describe(TypeBuilder<RunReplay>& t);

private:
    void giveBackPlayer();
    Handle<SceneObject> player_;  // hidden while its run plays
    bool hasPose_ = false;
    Vec3 position_;
    Quat rotation_;
    bool kinematic_ = false;
};

}  // namespace skid

#pragma once
// The checkpoint sets of every level and parkour course and the checkpoint counter texts
//. A set's children are its gates in the order of passing; only the next one is
// shown. Passing them is Carcollisiondetector's. Made by the gameplay scene builder after
// GameManager, whose start sets the level index this one's start reads.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

class Checkpoints : public ComponentOf<Checkpoints> {
    SKID_COMPONENT(Checkpoints)
public:
    static Handle<Checkpoints> instance;
    std::vector<Handle<SceneObject>> checkpoint;  // one set per level index
    std::string checkpoint_snd;                   // held for the scene
    Handle<Text> total_checkpoints;
    Handle<Text> completed_checkpoints;
    std::vector<Handle<SceneObject>> parkourcheckpoint;  // one set per parkour course

    void start() override;
    void onDestroy() override;
    void playsounds() {}

    // The gate to pass next on the course in use (the first shown child of the shown set), or
    // null: what the autopilot steers for.
    SceneObject* nextGate() const;

    static void describe(TypeBuilder<Checkpoints>& t);
};

}  // namespace skid

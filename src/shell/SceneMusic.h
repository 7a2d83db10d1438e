#pragma once
// Starts a scene's music loop on the persistent sound holder when the scene starts, and stops
// the other loop; a loop already playing goes on without a restart across scenes.
#include "platform/core/Component.h"

namespace skid {

class SceneMusic : public ComponentOf<SceneMusic> {
    SKID_COMPONENT(SceneMusic)
public:
    bool playArea = false;  // scene data: the driving loop instead of the menu loop

    void start() override;
    static void describe(TypeBuilder<SceneMusic>& t);
};

}  // namespace skid

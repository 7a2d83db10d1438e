#pragma once
// The screens on which the simulated ads play for a player: built under the persistent
// AdManager object, so they outlive every scene.
#include "platform/core/Engine.h"

namespace skid::scenes {

void buildAdScreens(Engine& e, SceneObject* adObject);

}  // namespace skid::scenes

#pragma once
// The replay viewer and its bar along the bottom of the screen (hidden until a replay
// opens), with the replay cameras on `camera`, the scene's camera with its VehicleCamera.
#include "platform/core/Engine.h"

namespace skid {
class ReplayViewer;
}

namespace skid::scenes {

ReplayViewer* buildReplayViewer(Engine& e, SceneObject* camera);

}  // namespace skid::scenes

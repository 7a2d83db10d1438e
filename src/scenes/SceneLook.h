#pragma once
// The light of an outdoor scene: its sky and fog, and the sun.
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

namespace skid {
class Engine;
class SceneObject;
namespace scenes {

// Makes the scene's "Sun", a directional light turned by `eulerAngles` (degrees).
SceneObject* addSun(Engine& e, Vec3 eulerAngles, float intensity);

// Gives the scene `look` in place of the last scene's, and its sun.
SceneObject* lightScene(Engine& e, const RenderSettings& look, Vec3 sunAngles, float sunIntensity);

}  // namespace scenes
}  // namespace skid

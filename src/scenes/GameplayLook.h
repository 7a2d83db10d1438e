#pragma once
// What the gameplay scene and the replay scene, which shows the same world, share: the sky,
// fog and sun, and the loading screen that covers the world while it is built.
#include "platform/render/RenderSettings.h"

namespace skid {
class Engine;
class SceneObject;
namespace scenes {

RenderSettings gameplayLook();
// The sun and the scene's look; returns the sun.
SceneObject* lightGameplay(Engine& e, const RenderSettings& look);
// The loading screen the player came from, made again in this scene and shown while the
// rest of it is built, its bar following the build. It hides when the build is done and the
// window fades it into the scene.
SceneObject* arrivalCover(Engine& e);

}  // namespace scenes
}  // namespace skid

#pragma once
// The settings popup of a scene away from the main menu, opened by `opener`.
#include "platform/core/Engine.h"

namespace skid::scenes {

void buildPlaySettings(Engine& e, SceneObject* canvas, SceneObject* opener);

}  // namespace skid::scenes

#pragma once
// The not-enough popup and the purchase burst of a shop screen, on top of its canvas.
#include "platform/core/Engine.h"
#include "shell/RewardCode.h"

namespace skid::scenes {

// `coinsVideo` and `gemsVideo`: the rewarded videos that earn more in this scene.
void buildPurchaseFeedback(Engine& e, SceneObject* canvas, RewardCode coinsVideo, RewardCode gemsVideo);

}  // namespace skid::scenes

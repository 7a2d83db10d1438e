#include "scenes/BuildList.h"

namespace skid::scenes {

void registerScenes(SceneManager& scenes) {
    scenes.addScene(kStartScene);
    scenes.addScene(kMenuScene);
    scenes.addScene(kLevelSelection);
    scenes.addScene(kCarSelection);
    scenes.addScene(kGameplay);
}

}  // namespace skid::scenes

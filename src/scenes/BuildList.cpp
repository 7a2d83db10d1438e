#include "scenes/BuildList.h"

#include "scenes/Scenes.h"

namespace skid::scenes {

void registerScenes(SceneManager& scenes) {
    scenes.addScene(kStartScene, buildStartScene);
    scenes.addScene(kMenuScene, buildMenuScene);
    scenes.addScene(kLevelSelection, buildLevelSelection);
    scenes.addScene(kCarSelection, buildGarage);
    scenes.addScene(kGameplay);
}

}  // namespace skid::scenes

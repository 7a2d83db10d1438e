#include "scenes/BuildList.h"

#include "content/CarTemplates.h"
#include "platform/core/SceneObject.h"
#include "scenes/Scenes.h"
#include "shell/DoNotDestroyOnLoad.h"

namespace skid::scenes {

void registerScenes(SceneManager& scenes) {
    // Every car can leave the garage as the player's car.
    static const bool decorated = [] {
        CarTemplates::addDecorator(
            [](SceneObject& car, const CarEntry&, int) { car.addComponent<DoNotDestroyOnLoad>(); });
        return true;
    }();
    (void)decorated;
    scenes.addScene(kStartScene, buildStartScene);
    scenes.addScene(kMenuScene, buildMenuScene);
    scenes.addScene(kLevelSelection, buildLevelSelection);
    scenes.addScene(kCarSelection, buildGarage);
    scenes.addScene(kGameplay);
}

}  // namespace skid::scenes

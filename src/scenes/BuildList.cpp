#include "scenes/BuildList.h"

#include "content/CarTemplates.h"
#include "gameplay/Basecheck.h"
#include "gameplay/Carcollisiondetector.h"
#include "gameplay/Flipcheck.h"
#include "gameplay/Playarea.h"
#include "gameplay/VehicleRecovery.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "scenes/CourseTestScene.h"
#include "scenes/DriveTestScene.h"
#include "scenes/GameplayTraffic.h"
#include "scenes/Scenes.h"
#include "shell/DoNotDestroyOnLoad.h"

namespace skid::scenes {

void registerScenes(SceneManager& scenes) {
    // Every car can leave the garage as the player's car.
    static const bool decorated = [] {
        CarTemplates::addDecorator([](SceneObject& car, const CarEntry&, int) {
            car.addComponent<DoNotDestroyOnLoad>();
            // The trigger handling waits, off, until the gameplay scene places the car.
            car.addComponent<Carcollisiondetector>()->setEnabled(false);
            // The ground sensor under the car, its up axis turned to the ground.
            SceneObject* sensor = car.engine().createObject("Basecheck", &car);
            sensor->transform().localPosition = {0, 0.5f, 0};
            sensor->transform().setLocalEulerAngles({180, 0, 0});
            sensor->addComponent<Basecheck>();
            // The roof sensor on the body's roof mount, and the game's righting and odometer.
            if (SceneObject* roof = car.findChild("Flipcheck")) roof->addComponent<Flipcheck>();
            car.addComponent<VehicleRecovery>();
        });
        // Skid marks (and so drift scoring) only where the play-area HUD exists, and on the
        // drive-test and course lots, which stand outside the game's scenes.
        SkidmarkTracker::linkAllowed = [] {
            Engine* e = Engine::current();
            if (Playarea::instance.get() != nullptr || !e) return Playarea::instance.get() != nullptr;
            const std::string& scene = e->scenes().activeScene();
            return scene == DriveTestScene::kName || scene == CourseTestScene::kName;
        };
        return true;
    }();
    (void)decorated;
    scenes.addScene(kStartScene, buildStartScene);
    scenes.addScene(kMenuScene, buildMenuScene);
    scenes.addScene(kLevelSelection, buildLevelSelection);
    scenes.addScene(kCarSelection, buildGarage);
    scenes.addScene(kGameplay, buildGameplay);
    registerTrafficTemplates(scenes);
}

}  // namespace skid::scenes

#include "scenes/BuildList.h"

#include <cmath>

#include "content/CarTemplates.h"
#include "content/world/RoadNetwork.h"
#include "gameplay/Basecheck.h"
#include "gameplay/Carcollisiondetector.h"
#include "gameplay/Flipcheck.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/VehicleRecovery.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/ReplayWatch.h"
#include "scenes/CourseTestScene.h"
#include "scenes/DriveTestScene.h"
#include "scenes/GameplayTraffic.h"
#include "scenes/Scenes.h"
#include "shell/DoNotDestroyOnLoad.h"

namespace skid::scenes {

namespace {

// The speed trap's photo of the car: a camera ahead and to the right, looking back at the
// car's front, aimed above it so that the car sits in the lower part of the picture, under
// the result's panel. Off until a trap's result shows it over the driving camera.
SceneObject* addSpeedTrapCamera(SceneObject& car) {
    SceneObject* o = car.engine().createObject("car_camera", &car);
    o->transform().localPosition = {3.2f, 1.6f, 8.5f};
    const Vec3 aim = Vec3{-4.5f, 3.0f, 0} - o->transform().localPosition;
    const float yaw = std::atan2(aim.x, aim.z) * 180.0f / 3.14159265f;
    const float pitch = -std::asin(aim.y / aim.length()) * 180.0f / 3.14159265f;
    o->transform().setLocalEulerAngles({pitch, yaw, 0});
    auto* cam = o->addComponent<Camera>();
    cam->depth = 10;  // above the driving camera while it is shown
    cam->fieldOfView = 50;
    cam->farClip = 600;
    o->setActive(false);
    return o;
}

}  // namespace

void registerScenes(SceneManager& scenes) {
    // Every car can leave the garage as the player's car.
    static const bool decorated = [] {
        CarTemplates::addDecorator([](SceneObject& car, const CarEntry&, int) {
            car.addComponent<DoNotDestroyOnLoad>();
            // The trigger handling waits, off, until the gameplay scene places the car.
            auto* detector = car.addComponent<Carcollisiondetector>();
            detector->setEnabled(false);
            detector->car_camera = addSpeedTrapCamera(car);
            // The ground sensor under the car, its up axis turned to the ground.
            SceneObject* sensor = car.engine().createObject("Basecheck", &car);
            sensor->transform().localPosition = {0, 0.5f, 0};
            sensor->transform().setLocalEulerAngles({180, 0, 0});
            sensor->addComponent<Basecheck>();
            // The roof sensor on the body's roof mount, and the game's righting and odometer.
            if (SceneObject* roof = car.findChild("Flipcheck")) roof->addComponent<Flipcheck>();
            car.addComponent<VehicleRecovery>();
        });
        // The reset key puts the car back on the nearest road of the world it drives in; on a
        // parkour course (decks over the sea beside the quay) it rights the car on its deck.
        VehicleController::placeOnReset = [](VehicleController& vc) {
            RoadNetwork* roads = RoadNetwork::instance.get();
            GameManager* gm = GameManager::_instance.get();
            if (gm && gm->parkourplay) return false;
            return roads && roads->placeOnRoad(vc);
        };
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
    scenes.addScene(ReplayWatch::kScene, buildReplayScene);
    registerTrafficTemplates(scenes);
}

}  // namespace skid::scenes

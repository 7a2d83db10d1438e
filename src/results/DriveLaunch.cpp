/*
 * Starts a level directly: sets the selection state that the gameplay scene goes by, builds the
 * car, keeps it across the load, then loads the scene.
 */
#include "results/DriveLaunch.h"

#include "content/CarTable.h"
#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/DoNotDestroyOnLoad.h"

namespace skid {

SceneObject* keepCarForDrive(Engine& engine, int car) {
    CarSelectionHandler::carIndex = car;
    SceneObject* player =
        engine.scenes().instantiate(CarTable::all()[size_t(car)].templatePath, {0, 1.2f, 0}, {});
    if (player) {
        player->setActive(true);
        if (auto* keep = player->getComponent<DoNotDestroyOnLoad>()) keep->SetDontDestroy();
    }
    return player;
}

bool driveLevel(Engine& engine, int level, int car, const std::string& scene) {
    // Checked before anything is set, since keepCarForDrive() indexes the car table without a
    // check of its own.
    if (car < 0 || car >= int(CarTable::all().size()) || level < 1) return false;
    LevelSelectionHandler::leveltype = LevelType::Levels;
    LevelSelectionHandler::levelToLoad = level;
    // Without a car the scene is not loaded.
    if (!keepCarForDrive(engine, car)) return false;
    engine.scenes().load(scene);
    return true;
}

}  // namespace skid

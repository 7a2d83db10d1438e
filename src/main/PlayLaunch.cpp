/*
 * Builds a launch scene that hands over to gameplay, and loads it at once. The choice travels
 * through the static fields of LevelSelectionHandler and the car that keepCarForDrive leaves
 * behind, so both are set before the gameplay load is asked for.
 */
#include "main/PlayLaunch.h"

#include <cstdio>

#include "content/CarTable.h"
#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "results/DriveLaunch.h"
#include "scenes/BuildList.h"
#include "scenes/Scenes.h"
#include "selection/LevelSelectionHandler.h"

namespace skid {

bool PlayLaunch::start(Engine& engine, const AppOptions& options) {
    const int cars = int(CarTable::all().size());
    // Without a car option the garage's current choice is used, and it passes the same check. With
    // 5 cars, 4 is accepted and 5 is refused.
    const int car = options.playCar.value_or(CarSelectionHandler::carIndex);
    if (car < 0 || car >= cars) {
        std::fprintf(stderr, "skidline: --car takes a car index from 0 to %d, not %d\n", cars - 1, car);
        return false;
    }
    AppOptions::PlayMode mode = options.play.value_or(AppOptions::PlayMode::Levels);
    int level = options.playLevel;
    // Captured by value, since the engine keeps this builder beyond the call that supplied the
    // options.
    engine.scenes().addScene(kName, [mode, level, car](Engine& e) {
        scenes::buildShellManagers(e);
        // What the selection scene stores; free roam and traffic keep the level
        // chosen last, as they do when chosen there.
        switch (mode) {
            case AppOptions::PlayMode::Levels:
                LevelSelectionHandler::leveltype = LevelType::Levels;
                LevelSelectionHandler::levelToLoad = level;
                break;
            case AppOptions::PlayMode::FreeRoam:
                LevelSelectionHandler::leveltype = LevelType::FreeRoam;
                break;
            case AppOptions::PlayMode::Traffic:
                LevelSelectionHandler::leveltype = LevelType::TrafficMode;
                break;
        }
        keepCarForDrive(e, car);
        e.scenes().load(scenes::kGameplay);
    });
    // Looked up by name, because the index depends on how many scenes were added before.
    return engine.scenes().loadNow(engine.scenes().indexOf(kName));
}

}  // namespace skid

// The game's run from parsed options: the face (window or headless), the saved game, the
// services and the first scene. Only the executable links it, with the window face.
#include <cstdio>
#include <memory>
#include <string>

#include "content/CarTable.h"
#include "main/Game.h"
#include "main/ShellScriptCommands.h"
#include "platform/app/HeadlessApp.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "scenes/DriveTestScene.h"

namespace skid {

int runGame(const AppOptions& options) {
    if (options.driveTest && size_t(*options.driveTest) >= CarTable::all().size()) {
        std::fprintf(stderr, "skidline: --drive-test takes a car index from 0 to %d, not %d\n",
                     int(CarTable::all().size()) - 1, *options.driveTest);
        return 2;
    }
    // The window first: with no display the saved game is not even opened.
    std::unique_ptr<WindowApp> window;
    if (!options.headless) {
        std::string error;
        window = WindowApp::open(options, error);
        if (!window) {
            std::fprintf(stderr, "skidline: %s\n", error.c_str());
            return 2;
        }
    }
    std::string path = options.storePath.empty() ? SqlitePreferenceStore::defaultPath() : options.storePath;
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::open(path);
    if (!store) {
        logError("the saved game at " + path + " cannot be opened; this run will not be saved");
        store = std::make_unique<MemoryPreferenceStore>();
    }
    Prefs::Scope storeScope(*store);
    GameServices services(path, options.headless);
    // A player in the window watches the ads; a script turns that on with `ad present on`.
    services.ads.presented = window && options.script.empty();
    int code = 0;
    {
        Engine engine;
        if (options.seed) engine.seed(*options.seed);
        services.attach(engine);
        setUpGame(engine);
        if (options.driveTest) {
            // The test lot stands outside the build list's five scenes, after them.
            int car = *options.driveTest;
            engine.scenes().addScene(DriveTestScene::kName,
                                     [car](Engine& e) { DriveTestScene::build(e, car); });
            engine.scenes().loadNow(engine.scenes().indexOf(DriveTestScene::kName));
        } else {
            engine.scenes().loadNow(0);
        }
        auto commands = [&](ScriptRunner& r) { addShellScriptCommands(r, services.ads, *services.opener); };
        if (window) {
            window->extendRunner = commands;
            code = window->run(engine);
        } else {
            HeadlessApp app(engine, options);
            app.extendRunner = commands;
            code = app.run();
        }
    }  // every scene object is gone before the services and the store close (the window after them)
    return code;
}

}  // namespace skid

#include "main/Game.h"

#include <cstdio>
#include <memory>

#include "platform/app/HeadlessApp.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "scenes/BuildList.h"

namespace skid {

int runGame(const AppOptions& options) {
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
    int code = 0;
    {
        Engine engine;
        if (options.seed) engine.seed(*options.seed);
        scenes::registerScenes(engine.scenes());
        engine.scenes().loadNow(0);
        if (window) {
            code = window->run(engine);
        } else {
            HeadlessApp app(engine, options);
            code = app.run();
        }
    }  // every scene object is gone before the store closes (and the window after it)
    return code;
}

}  // namespace skid

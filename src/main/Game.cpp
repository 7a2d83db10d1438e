#include "main/Game.h"

#include <cstdio>
#include <memory>

#include "platform/app/HeadlessApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "scenes/BuildList.h"

namespace skid {

int runGame(const AppOptions& options) {
    if (!options.headless) {
        std::fprintf(stderr,
                     "skidline: this build has no window yet; run it with --headless (see skidline --help)\n");
        return 2;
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
        HeadlessApp app(engine, options);
        code = app.run();
    }  // every scene object is gone before the store closes
    return code;
}

}  // namespace skid

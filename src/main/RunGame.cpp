// The game's run from parsed options: the face (window or headless), the saved game, the
// services and the first scene. Only the executable links it, with the window face.
#include <cstdio>
#include <memory>
#include <string>

#include "content/AppIcon.h"
#include "content/CarTable.h"
#include "content/CustomisePrices.h"
#include "content/DataFiles.h"
#include "content/world/WorldData.h"
#include "gameplay/Autopilot.h"
#include "main/Game.h"
#include "main/PlayLaunch.h"
#include "main/ReplayCommand.h"
#include "main/ShellScriptCommands.h"
#include "platform/app/HeadlessApp.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Folders.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "replay/Ghost.h"
#include "replay/ReplayRecorder.h"
#include "scenes/CourseTestScene.h"
#include "scenes/DriveTestScene.h"
#include "shell/PlaySettings.h"

namespace skid {

namespace {

int runChecked(const AppOptions& options) {
    if (options.driveTest && size_t(*options.driveTest) >= CarTable::all().size()) {
        std::fprintf(stderr, "skidline: --drive-test takes a car index from 0 to %d, not %d\n",
                     int(CarTable::all().size()) - 1, *options.driveTest);
        return 2;
    }
    CourseChoice course;
    if (!options.courseTest.empty()) {
        std::string error;
        if (!parseCourseChoice(options.courseTest, course, error)) {
            std::fprintf(stderr, "skidline: %s\n", error.c_str());
            return 2;
        }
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
        window->setIcon(appIcon(64));
    }
    std::string path = options.storePath.empty() ? SqlitePreferenceStore::defaultPath() : options.storePath;
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::open(path);
    if (!store) {
        logError("the saved game at " + path + " cannot be opened; this run will not be saved");
        store = std::make_unique<MemoryPreferenceStore>();
    }
    Prefs::Scope storeScope(*store);
    // The graphics level the player chose in the settings, unless --quality says otherwise.
    if (window && store->hasKey(PlaySettings::kQualityKey)) {
        std::string stored = store->getString(PlaySettings::kQualityKey);
        if (auto q = parseQuality(stored))
            window->preferQuality(*q);
        else
            logError("the stored graphics quality \"" + stored + "\" is not low, medium or high; using " +
                     qualityName(window->quality()));
    }
    GameServices services(path, options.headless);
    // A player in the window watches the ads; a script turns that on with `ad present on`.
    services.ads.presented = window && options.script.empty();
    int code = 0;
    {
        Engine engine;
        if (options.seed) engine.seed(*options.seed);
        services.attach(engine);
        // The frame's saved values go to the disk in one batch, off the frame's thread.
        engine.addHook(FramePhase::EndOfFrame, [&store] { store->endFrame(); });
        setUpGame(engine);
        Autopilot::enabled = options.autopilot;
        // The autopilot comes back in every scene while it is switched on.
        engine.addHook(FramePhase::Input, [&engine] { Autopilot::ensure(engine); });
        // Every level run and free-roam event is recorded (the player's replays and ghosts).
        ReplayRecorder::enabled = true;
        ReplayRecorder::seed = options.seed.value_or(Engine::kDefaultSeed);
        engine.addHook(FramePhase::Input, [&engine] {
            ReplayRecorder::ensure(engine);
            Ghost::ensure(engine);
        });
        if (!options.courseTest.empty()) {
            // The course lot stands outside the build list, like the drive-test lot.
            engine.scenes().addScene(CourseTestScene::kName,
                                     [course](Engine& e) { CourseTestScene::build(e, course); });
            try {
                engine.scenes().loadNow(engine.scenes().indexOf(CourseTestScene::kName));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "skidline: %s\n", e.what());
                return 2;
            }
        } else if (options.driveTest) {
            // The test lot stands outside the build list's five scenes, after them.
            int car = *options.driveTest;
            engine.scenes().addScene(DriveTestScene::kName,
                                     [car](Engine& e) { DriveTestScene::build(e, car); });
            engine.scenes().loadNow(engine.scenes().indexOf(DriveTestScene::kName));
        } else if (options.play) {
            if (!PlayLaunch::start(engine, options)) return 2;
        } else {
            engine.scenes().loadNow(0);
        }
        logDataFolderOrigin();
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

}  // namespace

int runGame(const AppOptions& options) {
    if (dataDir().empty()) {
        std::fprintf(stderr, "skidline: %s\n", dataFolderProblem().c_str());
        return 2;
    }
    try {
        // The tables first, so a damaged install stops the game before a window opens.
        CarTable::all();
        CustomisePrices::load();
        world::readWorld(loadDataFile("world.json"));
        if (!options.replay.empty()) return runReplay(options);
        return runChecked(options);
    } catch (const DataError& e) {
        std::fprintf(stderr, "skidline: %s; reinstall the game's data files\n", e.what());
        return 2;
    }
}

}  // namespace skid

#include "main/Game.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "gameplay/Autopilot.h"
#include "main/ShellScriptCommands.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/app/HeadlessApp.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/notify/NotificationService.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "scenes/BuildList.h"
#include "scenes/CarTable.h"
#include "scenes/CarTemplates.h"
#include "scenes/CourseTestScene.h"
#include "scenes/DriveTestScene.h"
#include "scenes/VehicleData.h"

namespace skid {

GameServices::GameServices(const std::string& storePath, bool headless) {
    std::filesystem::path dir = std::filesystem::path(storePath).parent_path();
    std::string notesPath =
        (dir.empty() ? std::filesystem::path(".") : dir).append("notifications.json").string();
    auto deliver = [headless](const ScheduledNotification& n) {
        logInfo("notification " + std::to_string(n.id) + ": " + n.title + ": " + n.text);
        if (!headless) showWithNotifySend(n);
    };
    notifications = std::make_unique<DesktopNotificationService>(
        notesPath, DesktopNotificationService::systemClock(), deliver);
    if (headless)
        opener = std::make_unique<RecordingAddressOpener>();
    else
        opener = std::make_unique<SystemAddressOpener>();
}

GameServices::~GameServices() = default;

void GameServices::attach(Engine& engine) {
    engine.provide<AdService>(&ads);
    engine.provide<AddressOpener>(opener.get());
    engine.provide<NotificationService>(notifications.get());
    // Ad events arrive between frames.
    engine.addHook(FramePhase::Input, [this] { ads.pump(); });
    // Reminders that fall due while the game runs are shown within a second.
    engine.addHook(FramePhase::EndOfFrame, [this, &engine] {
        sinceNotificationCheck += engine.time().unscaledDeltaTime;
        if (sinceNotificationCheck >= 1.0) {
            sinceNotificationCheck = 0;
            notifications->fireDue();
        }
    });
    // Those that fell due while the game was closed are shown now.
    notifications->fireDue();
}

void setUpGame(Engine& engine) {
    VehicleData::load();
    CarTemplates::registerAll(engine.scenes());
    scenes::registerScenes(engine.scenes());
}

int runGame(const AppOptions& options) {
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
    }
    std::string path = options.storePath.empty() ? SqlitePreferenceStore::defaultPath() : options.storePath;
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::open(path);
    if (!store) {
        logError("the saved game at " + path + " cannot be opened; this run will not be saved");
        store = std::make_unique<MemoryPreferenceStore>();
    }
    Prefs::Scope storeScope(*store);
    GameServices services(path, options.headless);
    int code = 0;
    {
        Engine engine;
        if (options.seed) engine.seed(*options.seed);
        services.attach(engine);
        setUpGame(engine);
        Autopilot::enabled = options.autopilot;
        // The autopilot comes back in every scene while it is switched on.
        engine.addHook(FramePhase::Input, [&engine] { Autopilot::ensure(engine); });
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

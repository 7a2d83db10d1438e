#include "main/Game.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/CarEffects.h"
#include "content/CarTemplates.h"
#include "content/Content.h"
#include "content/DataFiles.h"
#include "content/SoundTable.h"
#include "content/VehicleData.h"
#include "customise/CarCustomizationManager.h"
#include "main/ShellScriptCommands.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/notify/NotificationService.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/BuildList.h"
#include "scenes/CourseTestScene.h"
#include "shell/AdManager.h"
#include "shell/PlaySettings.h"
#include "shell/PlayerControls.h"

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
    registerContent(engine);
    // A misspelt reward handler would swallow a paid video without a word. A handler type
    // that this build does not have yet is only noted (the unit test lists those).
    for (const std::string& problem : AdManager::checkRewardHandlers()) {
        if (problem.find("no component type") != std::string::npos)
            logInfo(problem);
        else
            logError(problem);
    }
    // A scene change is a natural pause: the store does its housekeeping there.
    engine.scenes().onChanging([](const std::string&) { Prefs::store().idle(); });
    VehicleData::load();
    PlayerControls::load(engine, loadDataFile("controls.json").root());
    PlaySettings::apply();
    PlaySettings::applyDisplay(engine);
    CarEffects::load();
    SoundTable::load();
    CarCustomizationManager::registerWithTemplates();
    CarTemplates::registerAll(engine.scenes());
    scenes::registerScenes(engine.scenes());
}

}  // namespace skid

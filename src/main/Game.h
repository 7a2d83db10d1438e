#pragma once
// Wires the game into the engine: the store, the services, the build list, and the face.
#include <memory>
#include <string>

#include "platform/ads/SimulatedAdService.h"
#include "platform/app/AppOptions.h"

namespace skid {

class Engine;
class AddressOpener;
class DesktopNotificationService;

// The services the game's components reach through Engine::service<T>(). They outlive the
// engine they are attached to.
struct GameServices {
    GameServices(const std::string& storePath, bool headless);
    ~GameServices();
    void attach(Engine& engine);

    SimulatedAdService ads;
    std::unique_ptr<AddressOpener> opener;
    std::unique_ptr<DesktopNotificationService> notifications;
    double sinceNotificationCheck = 0;
};

// Registers the scenes and templates of the game with an engine.
void setUpGame(Engine& engine);

// Runs the game with parsed options; returns the process exit code.
int runGame(const AppOptions& options);

}  // namespace skid

#pragma once
// The game in traffic mode, headless, for the benchmarks that measure it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "main/Game.h"
#include "main/PlayLaunch.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/vehicle/VehicleController.h"

namespace skid::bench {

// The game in traffic mode, 10 s in: the traffic away from its spawn points, the player's car
// driving a wide circle.
struct TrafficGame {
    MemoryPreferenceStore store;
    Prefs::Scope scope{store};
    std::string dir = (std::filesystem::temp_directory_path() / "skid-bench-traffic").string();
    GameServices services{dir + "/prefs.sqlite3", true};
    Engine engine;

    TrafficGame() {
        services.attach(engine);
        setUpGame(engine);
        // SKID_BENCH_SEED picks another traffic (default 7), to measure over several.
        const char* seed = std::getenv("SKID_BENCH_SEED");
        engine.seed(seed != nullptr ? std::strtoul(seed, nullptr, 10) : 7);
        AppOptions options;
        options.play = AppOptions::PlayMode::Traffic;
        PlayLaunch::start(engine, options);
        for (int i = 0; i < 60; ++i) engine.frame((1.0 / 60));
        if (VehicleController* vc = VehicleController::instance.get()) {
            DriverInput in;
            in.throttle = 0.6f;
            in.steer = 0.25f;
            vc->setInputOverride(in);
        }
        for (int i = 0; i < 540; ++i) engine.frame((1.0 / 60));
    }
    ~TrafficGame() { engine.clear(); }
};

}  // namespace skid::bench

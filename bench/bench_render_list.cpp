// Building the render list of the gameplay scenes headless, as the window does every frame: the
// traffic mode (the world, its traffic cars, the player's car) and free roam, seen from the
// chase camera after a few seconds of driving.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "main/Game.h"
#include "main/PlayLaunch.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderList.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace skid;
constexpr float kDt = 1.0f / 60.0f;

// Members are destroyed in reverse order, so the engine goes first, then the services, then the
// preference scope, and last the store that scope refers to. Keep the engine below the others.
struct PlayedGame {
    MemoryPreferenceStore store;
    Prefs::Scope scope{store};
    std::string dir = (std::filesystem::temp_directory_path() / "skid-bench-render-list").string();
    GameServices services{dir + "/prefs.sqlite3", true};
    Engine engine;

    explicit PlayedGame(AppOptions::PlayMode mode) {
        services.attach(engine);
        setUpGame(engine);
        // Seeded before the launch, so random draws from the engine while the mode starts repeat
        // from run to run.
        engine.seed(7);
        AppOptions options;
        options.play = mode;
        PlayLaunch::start(engine, options);
        // One simulated second (60 steps of 1/60 s) before the controller is looked up. If there
        // is none by then, the run goes on without driver input.
        for (int i = 0; i < 60; ++i) engine.frame(kDt);
        if (VehicleController* vc = VehicleController::instance.get()) {
            DriverInput in;
            in.throttle = 0.6f;
            in.steer = 0.1f;
            vc->setInputOverride(in);
        }
        // Four more seconds with the throttle and slight steer held, so the view is taken from a
        // moving car.
        for (int i = 0; i < 240; ++i) engine.frame(kDt);
    }
    // The body runs before any member is destroyed, so the scene is cleared while preferences and
    // services still exist.
    ~PlayedGame() { engine.clear(); }
};

void run(benchmark::State& state, AppOptions::PlayMode mode) {
    PlayedGame game(mode);
    RenderList list;
    // The engine is not stepped here: each pass rebuilds the list from the same frozen scene, and
    // the setup above stays untimed.
    for (auto _ : state) {
        list.build(game.engine, 16.0f / 9.0f);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = double(list.items().size());
    state.counters["batches"] = double(list.batches().size());
    state.counters["culled"] = double(list.culledCount());
    size_t objects = 0;
    game.engine.forEachObject([&](SceneObject&) { ++objects; });
    state.counters["objects"] = double(objects);
}

void BM_RenderListTraffic(benchmark::State& state) {
    run(state, AppOptions::PlayMode::Traffic);
}
void BM_RenderListFreeRoam(benchmark::State& state) {
    run(state, AppOptions::PlayMode::FreeRoam);
}

}  // namespace

BENCHMARK(BM_RenderListTraffic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderListFreeRoam)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
